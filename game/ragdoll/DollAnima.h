#pragma once
// Holds the doll in a pose before the launch. It knows how many poses each pose set has (one set
// per vehicle kind, and "NoVehicle") and plays one by set name and index; its animation states are
// the poses of the shared pose library ("Bicycle0", "NoVehicle2"). The doll switches it off at the
// launch, when physics takes over.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tumble {

class PoseLibrary;
class SceneObject;
struct Pose;

/// One posed body part: its object and where its hinge sits, in the standing pose.
struct PosedPart {
  std::string name;
  Ref<SceneObject> object;
  /// The hinge point in the parent part's frame and in the part's own frame; for the root part
  /// (no hinge) `anchorInParent` is its standing place in the doll.
  Vec2 anchorInParent, anchorInSelf;
  bool root = false;
};

class DollAnima : public Behaviour {
 public:
  /// Pose set name to number of poses, in the order the sets are entered.
  std::map<std::string, int> poseDictionary;
  /// The poses the animation states play; shared by every doll.
  std::shared_ptr<const PoseLibrary> library;
  /// The parts it moves, parents before children.
  std::vector<PosedPart> posedParts;

  /// The pose sets and their sizes, in entry order.
  static const std::vector<std::pair<std::string, int>>& poseTable();

  /// Plays the state named `poseName` followed by the decimal `index`; a state that does not exist
  /// leaves the doll as it is.
  void playPose(const std::string& poseName, int index);
  bool checkHasPose(const std::string& poseName, int index) const;
  int getMaxPose(const std::string& poseName) const;
  /// Switches the animation off for good: the launch.
  void disable();
  bool animating() const { return animating_; }
  /// The state last played ("NoVehicle0"), empty before the first.
  const std::string& currentState() const { return currentState_; }
  /// The language-pack key of the pose last played, empty before the first or for a pose unnamed.
  const std::string& currentPoseName() const { return currentPoseName_; }

 protected:
  void awake() override;

 private:
  void apply(const Pose& pose);
  bool animating_ = true;
  std::string currentState_;
  std::string currentPoseName_;
};

}  // namespace tumble
