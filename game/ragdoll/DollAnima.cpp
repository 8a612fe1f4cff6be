/*
 * Poses the doll by writing local transforms straight into its parts, without blending. The pose
 * queries answer from the dictionary that awake fills, while playPose asks the pose library and
 * hands what it finds to apply.
 */
#include "game/ragdoll/DollAnima.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ragdoll/PoseLibrary.h"

namespace tumble {

const std::vector<std::pair<std::string, int>>& DollAnima::poseTable() {
  static const std::vector<std::pair<std::string, int>> table{
      {"NoVehicle", 3}, {"Bicycle", 1},    {"Ball", 2},      {"SportBike", 3}, {"Cannon", 1},   {"FashionCar", 3},
      {"ArmoredCar", 3}, {"UFO", 3},       {"SchoolBus", 3}, {"Motorbike", 2}, {"OldCar", 2},   {"FireworksMissile", 2},
  };
  return table;
}

void DollAnima::awake() {
  poseDictionary.clear();
  for (const auto& [name, count] : poseTable()) poseDictionary[name] = count;
}

bool DollAnima::checkHasPose(const std::string& poseName, int index) const {
  auto it = poseDictionary.find(poseName);
  if (it == poseDictionary.end()) {
    logLine("no pose name!");
    return false;
  }
  return index >= 0 && index < it->second;
}

int DollAnima::getMaxPose(const std::string& poseName) const {
  auto it = poseDictionary.find(poseName);
  return it == poseDictionary.end() ? -1 : it->second;
}

void DollAnima::playPose(const std::string& poseName, int index) {
  // After disable() a late request ends here, so it cannot move parts that physics has taken over.
  if (!animating_) return;
  const Pose* pose = library ? library->find(poseName, index) : nullptr;
  if (!pose) return;
  currentState_ = poseName + std::to_string(index);
  currentPoseName_ = pose->name;
  apply(*pose);
}

void DollAnima::apply(const Pose& pose) {
  for (const PosedPart& p : posedParts) {
    SceneObject* o = p.object.get();
    if (!o) continue;
    Quat r = Quat::fromZ(pose.angle(p.name));
    Transform& t = o->transform();
    t.setLocalRotation(r);
    // A hinged part is placed so that its own hinge point, once turned, lands on the parent's:
    // with anchorInParent (0, 1), anchorInSelf (0, -0.5) and angle 0 it sits at (0, 1.5). The root
    // has no hinge and takes the pose's hip offset instead.
    if (p.root)
      t.setLocalPosition(Vec3(p.anchorInParent + pose.hipOffset));
    else
      t.setLocalPosition(Vec3(p.anchorInParent) - r * Vec3(p.anchorInSelf));
  }
}

void DollAnima::disable() {
  animating_ = false;
  setEnabled(false);
}

}  // namespace tumble
