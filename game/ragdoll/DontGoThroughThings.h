#pragma once
// Keeps a fast body part from passing through thin ground between two physics steps: when the
// part moved farther than its smallest half-size in one step, a ray along the move finds what it
// passed and puts the part back just short of it (or, for a trigger, tells the trigger it was
// entered).
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"

namespace tumble {

class Collider;
class Rigidbody;

class DontGoThroughThings : public Behaviour {
 public:
  /// What the ray may hit; the doll sets its ground layers.
  LayerMask layerMask = LayerMask::all();
  /// Fraction of the part's size kept clear of the surface.
  float skinWidth = 0.1f;
  float minimumExtent = 0;
  float partialExtent = 0;
  float sqrMinimumExtent = 0;
  Vec3 previousPosition;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  Vec3 currentPosition(const Rigidbody& body) const;
  Ref<Rigidbody> rigidbody_;
  Ref<Collider> collider_;
};

}  // namespace tumble
