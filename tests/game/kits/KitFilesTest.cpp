// The kit files: the three kits of the game and what a broken kit file reports.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/TrailRenderer.h"
#include "game/kits/Bomb.h"
#include "game/kits/KitDefinition.h"
#include "game/kits/Missile.h"
#include "game/kits/PinWheel.h"
#include "KitWorld.h"

namespace tumble::test {
namespace {

TEST(KitFiles, TheThreeKitsBuildTheirKindWithTheirValues) {
  KitWorld w;
  Templates& t = w.engine.templates();
  // Asking for the concrete type is what checks the kind: a kit0 built as another kind would give
  // no `Missile` here.
  auto& missile = *t.instantiate("kit0")->getComponent<Missile>();
  EXPECT_EQ(missile.useCount, 1);
  EXPECT_GT(missile.launchForce, 0);
  EXPECT_GT(missile.blastDef.blowRadius, 0);
  ASSERT_TRUE(missile.trailRenderer);
  EXPECT_FALSE(missile.trailRenderer->object().activeSelf()) << "hidden until launch";
  auto& pinwheel = *t.instantiate("kit1")->getComponent<PinWheel>();
  EXPECT_EQ(pinwheel.useCount, 2);
  ASSERT_TRUE(pinwheel.fan);
  EXPECT_FALSE(pinwheel.fan->activeSelf());
  auto& bomb = *t.instantiate("kit2")->getComponent<Bomb>();
  EXPECT_GT(bomb.blastDef.triggerForce, 0);
  EXPECT_GT(bomb.blastDef.shakeDuration, 0);
  for (Kit* k : std::initializer_list<Kit*>{&missile, &pinwheel, &bomb}) {
    // The attachment part is only a name in the kit file, so it is looked up on the real doll.
    EXPECT_TRUE(w.doll().findPart(k->partToAttach));
    ASSERT_TRUE(k->rigidbody);
    EXPECT_TRUE(k->rigidbody->isKinematic()) << "kinematic while it rides before the run";
    EXPECT_EQ(k->rigidbody->constraints(), 56) << "held to the drawing plane";
  }
}

// Each case has one defect and states the path at which it must be reported. The path must match
// exactly, the problem text only as a fragment, so the wording may grow without breaking the test.
TEST(KitFiles, ABrokenKitFileNamesThePlaceAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* path;
    const char* problem;
  };
  // Paths go from the root of the file through its keys, and array elements count from 0, so the
  // first sprite's missing image is "/sprites/0/sprite".
  const Case cases[] = {
      {R"({"kind": "rocket"})", "/kind", "expected \"missile\""},
      {R"({"kind": "bomb", "partToAttach": "Tail", "body": {"radius": 0.3}})", "/partToAttach", "body part"},
      {R"({"kind": "bomb", "body": {"radius": 0.3}, "fan": {}})", "/fan", "unknown key"},
      {R"({"kind": "pinwheel", "body": {"size": [1, 1]}})", "/fan", "missing"},
      {R"({"kind": "missile", "body": {"size": [1, 1]}, "trail": {}, "launchForce": "lots"})", "/launchForce",
       "expected a number"},
      {R"({"kind": "bomb", "body": {"radius": 0.3}, "sprites": [{"size": [1, 1]}]})", "/sprites/0/sprite", "missing"},
      {R"({"kind": "bomb", "useCount": -1, "body": {"radius": 0.3}})", "/useCount", ""},
  };
  std::filesystem::path file = std::filesystem::temp_directory_path() / "fxkits_broken_kit.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the reader opens it. Each case overwrites the file of the one before.
    std::ofstream(file) << c.text;
    ContentProblems problems;
    EXPECT_FALSE(readKitFile(file, problems));
    // One matching report is enough; further problems from the same file are allowed. The expected
    // file name is "kits/" plus the bare name, without the temporary directory.
    bool found = false;
    for (auto& p : problems)
      found = found || (p.file == "kits/fxkits_broken_kit.json" && p.path == c.path &&
                        p.problem.find(c.problem) != std::string::npos);
    // The first problem is printed only if there is one, as `front()` on an empty list is
    // undefined.
    EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem") : problems.front().text());
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace tumble::test
