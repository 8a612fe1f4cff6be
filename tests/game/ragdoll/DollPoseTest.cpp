// Poses before the launch: the sets, the arrows' wrap rules, what a pose does to the parts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/PoseLibrary.h"
#include "DollWorld.h"

namespace tumble::test {
namespace {

// Follows a doll's pose from choosing it to the moment physics takes over. loadPose picks a set
// and an index, the arrows move the index within that set, and DollAnima turns the chosen pose
// into part angles about the hinges. The doll keeps the set's name and the index, and the state
// name joins the two, as in "NoVehicle2". The last tests leave the doll aside and read the pose
// files through PoseLibrary.
TEST(DollPose, TheArrowsWrapWithinTheSet) {
  DollWorld w;
  Doll& d = w.doll();
  d.loadPose("NoVehicle", 0);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    d.nextPose();
    seen.push_back(d.currentPose);
  }
  // The set has three poses, so the step after index 2 returns to 0.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  d.loadPose("NoVehicle", 0);
  d.prevPose();
  EXPECT_EQ(d.currentPose, 2) << "back from the first goes to the last";
  EXPECT_EQ(d.anima->currentState(), "NoVehicle2");
  // In a set of one pose both arrows wrap straight back to index 0.
  for (const char* single : {"Bicycle", "Cannon"}) {
    d.loadPose(single, 0);
    d.nextPose();
    EXPECT_EQ(d.currentPose, 0) << single;
    d.prevPose();
    EXPECT_EQ(d.currentPose, 0) << single;
  }
}

TEST(DollPose, ANewSetStartsAtItsFirstPoseAndTheSameSetKeepsTheIndex) {
  DollWorld w;
  Doll& d = w.doll();
  // The requested 2 is dropped because the set changes; the same call again finds the set in place
  // and takes the index.
  d.loadPose("SportBike", 2);
  EXPECT_EQ(d.currentPose, 0) << "a change of set always starts at 0";
  d.loadPose("SportBike", 2);
  EXPECT_EQ(d.currentPose, 2);
  EXPECT_EQ(d.anima->currentState(), "SportBike2");
  // Without an index the current one stays as long as the set is the same.
  d.loadPose("SportBike");
  EXPECT_EQ(d.currentPose, 2);
  d.loadPose("UFO");
  EXPECT_EQ(d.currentPose, 0);
  EXPECT_EQ(d.savedPrefix, "UFO");
}

TEST(DollPose, ARecreatedDollKeepsSetAndIndex) {
  DollWorld w;
  w.gc->currentDoll->nextPose();
  w.gc->currentDoll->nextPose();
  w.gc->ClickResetSimulate();
  // The doll is asked for anew after this frame, since the reset replaces the object that was
  // posed above.
  w.engine.runFrames(1);
  EXPECT_EQ(w.doll().savedPrefix, "NoVehicle");
  EXPECT_EQ(w.doll().currentPose, 2);
  EXPECT_EQ(w.doll().anima->currentState(), "NoVehicle2");
}

TEST(DollPose, AnUnlistedSetLogsAndLeavesTheDollAsItIs) {
  DollWorld w;
  Doll& d = w.doll();
  d.loadPose("NoVehicle", 1);
  d.loadPose("Skateboard", 0);
  EXPECT_EQ(d.anima->currentState(), "NoVehicle1") << "no such state: the pose stays";
  // Starts after the set was changed, so the message it finds comes from the arrow.
  LogCapture log;
  d.nextPose();
  EXPECT_TRUE(log.contains("no pose name!"));
  EXPECT_EQ(d.currentPose, 0);
  d.prevPose();
  // One below the -1 that getMaxPose gives for an unlisted set, and so not an index of a pose.
  EXPECT_EQ(d.currentPose, -2);
  EXPECT_EQ(d.anima->getMaxPose("Skateboard"), -1);
}

TEST(DollPose, APoseTurnsEachPartAboutItsHingeAndTheHingesMeetStill) {
  DollWorld w;
  Doll& d = w.doll();
  d.loadPose("NoVehicle", 1);  // the crouch
  const Pose* crouch = d.anima->library->find("NoVehicle", 1);
  ASSERT_TRUE(crouch);
  DollPart& knee = d.getPart("RightKnee");
  // Euler angles read back within a full turn, so a pose of -30 may come back as 330; deltaAngle
  // from 0 turns that into -30 again. Local angles serve here because the parts are still children
  // of one another.
  EXPECT_NEAR(math::deltaAngle(0, knee.transform().localEulerAngles().z), crouch->angle("RightKnee"), 1e-3);
  // The hinge point is where the two parts meet in every pose.
  for (const PosedPart& pp : d.anima->posedParts) {
    if (pp.root) continue;
    Transform& t = pp.object->transform();
    // The same joint point is worked out from the part and from its parent. If the two differ, the
    // hinge would pull the parts together as soon as the doll turns physical.
    Vec3 fromSelf = t.transformPoint(Vec3(pp.anchorInSelf));
    Vec3 fromParent = t.parent()->transformPoint(Vec3(pp.anchorInParent));
    EXPECT_LT(Vec3::distance(fromSelf, fromParent), 1e-4) << pp.name;
    DollPart& part = d.getPart(pp.name);
    EXPECT_LT(Vec3::distance(t.transformPoint(part.partHingeJoint->anchor()), fromSelf), 1e-4) << "the hinge sits there";
  }
  // The posed angle becomes the hinge's zero at the launch; springs still aim from standing.
  w.launch(0);
  EXPECT_NEAR(knee.jointAngleOffset, crouch->angle("RightKnee"), 1e-3);
  EXPECT_FALSE(d.anima->animating());
  d.loadPose("NoVehicle", 0);
  // The launch flattens the hierarchy, so the knee's bend is now the difference of two world
  // angles. The tolerance is wider than before because physics has taken over.
  EXPECT_NEAR(math::deltaAngle(0, knee.transform().eulerAngles().z - d.getPart("RightLeg").transform().eulerAngles().z),
              crouch->angle("RightKnee"), 0.5) << "switched off at the launch";
}

TEST(DollPose, ContentHasEverySetWithItsNumberOfPoses) {
  auto lib = PoseLibrary::loadFolder(TUMBLE_SOURCE_DIR "/content/poses");
  for (const auto& [name, count] : DollAnima::poseTable()) EXPECT_EQ(lib->count(name), count) << name;
  // The loop finds each listed set in the folder; equal sizes then rule out a set in the folder
  // that the table does not list.
  EXPECT_EQ(lib->setNames().size(), DollAnima::poseTable().size());
}

TEST(DollPose, ABrokenPoseFileIsNamedAndSkipped) {
  std::string error;
  struct Case {
    const char* json;
    const char* where;
  };
  // Each text has one fault, and the last puts it in the second pose to show that the index in the
  // path is counted from 0.
  for (Case c : {Case{R"({"poses": [{}]})", "/set: "}, Case{R"({"set": "A", "poses": []})", "/poses: "},
                 Case{R"({"set": "A", "poses": [{"angles": {"Head": "up"}}]})", "/poses/0/angles/Head: "},
                 Case{R"({"set": "A", "poses": [{}, {"hipOffset": [1]}]})", "/poses/1/hipOffset: "}}) {
    EXPECT_FALSE(PoseLibrary::parseSet(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
  auto ok = PoseLibrary::parseSet(nlohmann::json::parse(R"({"set": "A", "poses": [{"angles": {"Head": 5}}]})"), error);
  ASSERT_TRUE(ok);
  EXPECT_FLOAT_EQ(ok->second[0].angle("Head"), 5);
  EXPECT_FLOAT_EQ(ok->second[0].angle("Hip"), 0) << "an unnamed part stands straight";
}

}  // namespace
}  // namespace tumble::test
