// Poses before the launch: the sets, the arrows' wrap rules, what a pose does to the parts.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"
#include "game/data/ContentReader.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/PoseLibrary.h"
#include "DollWorld.h"

namespace tumble::test {
namespace {

TEST(DollPose, TheArrowsWrapWithinTheSet) {
  DollWorld w;
  Doll& d = w.doll();
  d.loadPose("NoVehicle", 0);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    d.nextPose();
    seen.push_back(d.currentPose);
  }
  // The set has three poses, so four steps from 0 go 1, 2, back to 0, and 1.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  d.loadPose("NoVehicle", 0);
  d.prevPose();
  EXPECT_EQ(d.currentPose, 2) << "back from the first goes to the last";
  EXPECT_EQ(d.anima->currentState(), "NoVehicle2");
  // In a set of one pose both arrows wrap onto the pose already shown.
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
  // The doll comes with the set "NoVehicle", so this is a change of set and the index 2 is
  // ignored. The same call again, now within the set, is obeyed.
  d.loadPose("SportBike", 2);
  EXPECT_EQ(d.currentPose, 0) << "a change of set always starts at 0";
  d.loadPose("SportBike", 2);
  EXPECT_EQ(d.currentPose, 2);
  EXPECT_EQ(d.anima->currentState(), "SportBike2");
  // Without an index the current one is kept, provided the set stays the same; the call for "UFO"
  // below falls back to 0.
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
  // The reset makes a new doll, which gets a frame to start up. From here on it is fetched through
  // w.doll(), since a reference taken earlier would belong to the old one.
  w.engine.runFrames(1);
  EXPECT_EQ(w.doll().savedPrefix, "NoVehicle");
  EXPECT_EQ(w.doll().currentPose, 2);
  EXPECT_EQ(w.doll().anima->currentState(), "NoVehicle2");
}

TEST(DollPose, AnUnlistedSetLogsAndLeavesTheDollAsItIs) {
  DollWorld w;
  Doll& d = w.doll();
  d.loadPose("NoVehicle", 1);
  // The unknown name is still taken over as the current set although no pose is played, so the
  // arrows below run against a set without a count.
  d.loadPose("Skateboard", 0);
  EXPECT_EQ(d.anima->currentState(), "NoVehicle1") << "no such state: the pose stays";
  // Created after loadPose, so the message it finds comes from nextPose.
  LogCapture log;
  d.nextPose();
  EXPECT_TRUE(log.contains("no pose name!"));
  EXPECT_EQ(d.currentPose, 0);
  d.prevPose();
  // Going back past 0 lands on the count minus one. For "NoVehicle" that is 3 - 1 = 2; an unlisted
  // set has the count -1, which gives -2.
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
  // Euler angles may come back as 300 for -60. deltaAngle brings them to the signed form used in
  // the pose files.
  EXPECT_NEAR(math::deltaAngle(0, knee.transform().localEulerAngles().z), crouch->angle("RightKnee"), 1e-3);
  // The hinge point is where the two parts meet in every pose.
  for (const PosedPart& pp : d.anima->posedParts) {
    // The root hangs from no other part, so it has no hinge point to compare.
    if (pp.root) continue;
    Transform& t = pp.object->transform();
    // The same point is worked out twice, from the part's own anchor and from its parent's. If a
    // pose turned the part about any other point, the two would drift apart.
    Vec3 fromSelf = t.transformPoint(Vec3(pp.anchorInSelf));
    Vec3 fromParent = t.parent()->transformPoint(Vec3(pp.anchorInParent));
    EXPECT_LT(Vec3::distance(fromSelf, fromParent), 1e-4) << pp.name;
    DollPart& part = d.getPart(pp.name);
    EXPECT_LT(Vec3::distance(t.transformPoint(part.partHingeJoint->anchor()), fromSelf), 1e-4) << "the hinge sits there";
  }
  // The posed angle becomes the hinge's zero at the launch; springs still aim from standing.
  w.launch(0);
  // jointAngleOffset holds the posed angle at the launch. SetSpring needs it to turn degrees from
  // standing into the hinge's own count.
  EXPECT_NEAR(knee.jointAngleOffset, crouch->angle("RightKnee"), 1e-3);
  EXPECT_FALSE(d.anima->animating());
  // Asks for the standing pose after the launch. The knee must keep its crouched bend, measured as
  // the difference between the world angles of knee and leg.
  d.loadPose("NoVehicle", 0);
  EXPECT_NEAR(math::deltaAngle(0, knee.transform().eulerAngles().z - d.getPart("RightLeg").transform().eulerAngles().z),
              crouch->angle("RightKnee"), 0.5) << "switched off at the launch";
}

TEST(DollPose, ContentHasEverySetWithItsNumberOfPoses) {
  auto lib = PoseLibrary::loadFolder(TUMBLE_SOURCE_DIR "/content/poses");
  for (const auto& [name, count] : DollAnima::poseTable()) EXPECT_EQ(lib->count(name), count) << name;
  // The loop finds sets that are missing or miscounted; equal sizes also rule out a file whose set
  // is not in the table.
  EXPECT_EQ(lib->setNames().size(), DollAnima::poseTable().size());
}

TEST(DollPose, ABrokenPoseFileIsNamedWithEveryProblemAndSkipped) {
  struct Case {
    const char* json;
    std::vector<std::string> lines;  // every problem, "path: start of what"
  };
  // The last case gathers eight faults in one file. Its "Chest" angle of 12 is valid and must add
  // no line, and reading goes on after each fault so that the rest is still found.
  const Case cases[] = {
      {R"({"poses": [{}]})", {"/set: missing"}},
      {R"({"set": "A", "poses": []})", {"/poses: a set needs at least one pose"}},
      {R"({"set": "A", "poses": [{"angles": {"Head": "up"}}]})", {"/poses/0/angles/Head: must be a number of degrees"}},
      {R"({"set": "A", "poses": [{}, {"hipOffset": [1]}]})", {"/poses/1/hipOffset: must be [x, y]"}},
      {R"({"set": "", "pose": [], "poses": [{"angles": {"Head": 1e39, "Spine": -361, "Chest": 12}, "hipOffset": [0, 1e9],
           "name": 4, "tilt": 3}, "still"]})",
       {"/set: must not be empty", "/pose: unknown key", "/poses/0/angles/Head: must be a number of degrees from -360",
        "/poses/0/angles/Spine: must be a number of degrees from -360", "/poses/0/hipOffset: must be [x, y], each from",
        "/poses/0/name: must be the language-pack key", "/poses/0/tilt: unknown key",
        "/poses/1: expected an object"}},
  };
  for (const Case& c : cases) {
    ContentProblems problems;
    ContentReader r("poses/A.json", problems);
    EXPECT_FALSE(PoseLibrary::readSet(r, nlohmann::json::parse(c.json))) << c.json;
    std::vector<std::string> lines;
    for (const ContentProblem& p : problems) lines.push_back(p.path + ": " + p.problem);
    // Equal counts rule out extra messages; the loop below then finds the expected ones by their
    // beginnings, in any order.
    EXPECT_EQ(lines.size(), c.lines.size()) << c.json << "\n" << testing::PrintToString(lines);
    for (const std::string& start : c.lines)
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }))
          << "no line " << start << " in " << testing::PrintToString(lines);
  }
  ContentProblems problems;
  ContentReader r("poses/A.json", problems);
  // The counterpart to the broken files: a minimal set without names or hip offsets must be read
  // without a complaint.
  auto ok = PoseLibrary::readSet(r, nlohmann::json::parse(R"({"set": "A", "poses": [{"angles": {"Head": 5}}]})"));
  ASSERT_TRUE(ok);
  EXPECT_TRUE(problems.empty());
  EXPECT_FLOAT_EQ(ok->second[0].angle("Head"), 5);
  EXPECT_FLOAT_EQ(ok->second[0].angle("Hip"), 0) << "an unnamed part stands straight";
}

}  // namespace
}  // namespace tumble::test
