#pragma once
// Whether a body touches the level's ground, by its own contacts and through a graph of linked
// detectors: a doll part, a vehicle part or an arrow asks whether anything reachable from it, by
// links (the object hierarchy copied at creation) or by touching, stands on a `Ground`.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class GroundDetector : public Behaviour {
 public:
  /// Linked detectors, normally the children in the hierarchy at creation; no duplicates.
  std::vector<Ref<GroundDetector>> listNext;
  /// This detector's collider is in contact with a `Ground`.
  bool touchGround = false;
  /// The detector of the last body this one started touching, or none.
  Ref<GroundDetector> colliding;

  /// Appends `gd` to the links unless it is there already.
  void AddLink(GroundDetector* gd);
  /// Depth-first search over links and contacts: true when this detector or any reached from it
  /// touches ground. `listChekedGD` holds the detectors already visited in this search, so each
  /// counts once and the cycles that contacts make end.
  bool CheckForGrounded(std::vector<GroundDetector*>& listChekedGD);

  void onCollisionEnter(const Collision& collision) override;
  void onCollisionExit(const Collision& collision) override;

 protected:
  void start() override;
};

}  // namespace tumble
