/*
 * Checks how prop files written in JSON become templates, and how faults in them are reported. One
 * test registers the real content folder and reads the files' values back from the instantiated
 * components; others write small files into a temporary folder and hand either one file to
 * readPropFile or the whole folder to registerPropTemplates and checkContent. The last test brings
 * hazards of the same types in through a level file instead. Templates live in the Engine a test
 * creates, so registration has to come before instantiate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/data/CatalogueLoader.h"
#include "game/levels/ArrowTurret.h"
#include "game/levels/BladeTurret.h"
#include "game/levels/Bouncy.h"
#include "game/levels/Boxing.h"
#include "game/levels/Explosive.h"
#include "game/levels/Level.h"
#include "game/levels/PropTemplates.h"
#include "game/levels/Steam.h"
#include "game/scenes/ContentCheck.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {


// The process id in the folder's name keeps test processes that run side by side apart. Tests
// within one process share the name, so each has to leave the folder removed for the next.
struct PropFileTest : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tumble-props-" + std::to_string(::getpid()));
  void SetUp() override {
    // This switch outlives the fixture, so TearDown has to turn it on again or later tests in the
    // process would run without the log on stderr.
    log::setStderr(false);
    // An ofstream does not create folders: without this step write() would put nothing on disk and
    // give no error.
    std::filesystem::create_directories(dir / "props");
  }
  void TearDown() override {
    log::setStderr(true);
    // Takes everything below the folder, including the levels folder that one test adds.
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    std::filesystem::path file = dir / "props" / (name + ".json");
    // The stream is a temporary, so it is closed and its text is on disk by the end of this
    // statement, before a caller reads the file. A file of the same name is replaced, which lets
    // the table of broken files reuse "bad" for each case.
    std::ofstream(file) << text;
    return file;
  }
};

TEST_F(PropFileTest, EveryPropOfTheCatalogueIsBuiltFromItsFile) {
  Engine engine;
  ASSERT_EQ(registerPropTemplates(engine, kContent), 10);
  ContentProblems problems;
  auto catalogue = loadCatalogue(kContent / "catalogue.json", problems);
  ASSERT_TRUE(catalogue);
  // Runs parallel to the catalogue's props: entry i is the root name expected of prop i. A prop
  // added or moved in the catalogue needs the same change here, and an added one also changes the
  // 10 above.
  const std::vector<std::string> roots{"ArrowTurret", "BladeTurret", "SawProp",     "PistonProp",      "BumperProp",
                                       "BouncingBall", "SteamVent",  "BoxingGlove", "ExplosiveCrates", "MeteorCloud"};
  // Has to stop the test on a mismatch, because the loop indexes the catalogue's props by the
  // positions in roots.
  ASSERT_EQ(catalogue->props.size(), roots.size());
  for (size_t i = 0; i < roots.size(); ++i) {
    SceneObject* prop = engine.templates().instantiate(catalogue->props[i]->templateName);
    ASSERT_NE(prop, nullptr) << catalogue->props[i]->templateName;
    EXPECT_EQ(prop->name(), roots[i]);
    EXPECT_NE(prop->getComponent<Prop>(), nullptr) << roots[i] << " carries the catalogue's prop on its root";
  }
  // The file's values reach the hazards.
  SceneObject& blade = *engine.templates().instantiate("prop1");
  EXPECT_EQ(blade.getComponent<BladeTurret>()->arrowCount, 4);
  EXPECT_FLOAT_EQ(blade.getComponent<BladeTurret>()->delayShoot, 0.35f);
  EXPECT_FLOAT_EQ(engine.templates().instantiate("prop6")->getComponent<Steam>()->windForce, 34);
  EXPECT_FLOAT_EQ(engine.templates().instantiate("prop7")->getComponent<Boxing>()->punchForce, 140);
  SceneObject& ball = *engine.templates().instantiate("prop5");
  // The Bouncy component sits on the object "Ball" below the root, not on the root itself, so the
  // position checked further down is relative to its parent.
  ASSERT_NE(ball.find("Ball"), nullptr);
  EXPECT_FLOAT_EQ(ball.find("Ball")->getComponent<Bouncy>()->force, 37);
  EXPECT_EQ(ball.find("Ball")->transform().localPosition(), (Vec3{0, 1.4f, 0}));
  EXPECT_EQ(engine.templates().instantiate("prop8")->getComponentsInChildren<Explosive>().size(), 2u);
}

// Each case must give exactly the listed problems: the count catches a report too many and the
// prefixes catch one that is missing. Their order does not matter.
TEST_F(PropFileTest, ABrokenPropFileReportsEveryProblemWithItsPath) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> lines;  // "path: start of the problem", every one expected
  };
  // The last case puts eleven problems in one file, so reading must go on after the first and
  // reach every hazard. Its delayShoot of 1e39 is beyond the largest float, about 3.4e38, and must
  // still be reported as over the limit of 3600.
  const Case cases[] = {
      {"neither form", R"({"comment": "nothing"})", {"/: a prop is either one \"hazard\""}},
      {"a hazard that is no prop by itself", R"({"hazard": {"type": "saw"}})",
       {"/hazard/type: only an arrowTurret, bladeTurret, steam or boxing is a prop by itself"}},
      {"a placed hazard given a place", R"({"hazard": {"type": "boxing", "at": [1, 0]}})",
       {"/hazard/at: the prop is this hazard and stands where it is placed"}},
      {"a stand without hazards", R"({"name": "Stand", "hazards": []})", {"/hazards: a prop needs at least one hazard"}},
      {"not JSON", R"({"name": )", {"/: not valid JSON"}},
      {"many at once",
       R"({"name": "Stand", "colour": 1,
           "pictures": [{"sprite": "", "at": [0], "size": [0, 1], "sortingOrder": 1.5}],
           "hazards": [{"type": "saw", "at": [0, 0], "radius": 99},
                       {"type": "laser", "at": [0, 0]},
                       {"type": "bladeTurret", "at": [0, 0], "arrowCount": 0, "delayShoot": 1e39},
                       {"type": "bouncingBall", "at": [0, 0], "mass": 0, "bounce": 2}]})",
       {"/colour: unknown key", "/pictures/0/sprite: must not be empty", "/pictures/0/at: expected a point [x, y]",
        "/pictures/0/size: needs a positive width and height", "/pictures/0/sortingOrder: expected an integer",
        "/hazards/0/radius: must be at most 20", "/hazards/1/type: expected saw, piston",
        "/hazards/2/arrowCount: must be at least 1", "/hazards/2/delayShoot: must be at most 3600",
        "/hazards/3/mass: must be at least 0.01", "/hazards/3/bounce: unknown key"}},
  };
  for (const Case& c : cases) {
    ContentProblems problems;
    EXPECT_FALSE(readPropFile(write("bad", c.text), problems)) << c.what;
    std::vector<std::string> lines;
    for (const ContentProblem& p : problems) {
      // The path in a problem is relative to the content folder, so the temporary folder must not
      // show up in it.
      EXPECT_EQ(p.file, "props/bad.json");
      lines.push_back(p.path + ": " + p.problem);
    }
    // Prints all the lines found, since a wrong count alone would not tell which problem is extra
    // or absent.
    EXPECT_EQ(lines.size(), c.lines.size()) << c.what << ": " << testing::PrintToString(lines);
    for (const std::string& start : c.lines)
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }))
          << c.what << ": no line " << start << " in " << testing::PrintToString(lines);
  }
}

// A fault stays with its own file: of two props one is registered, so the returned count is 1. The
// template TNTS is there too but is not part of that count.
TEST_F(PropFileTest, ABrokenFileLeavesOutItsPropOnlyAndTheCheckListsIt) {
  write("prop0", R"({"hazard": {"type": "arrowTurret", "delayShoot": 0.2}})");
  write("prop1", R"({"name": "Stand", "hazards": [{"type": "saw", "at": [0, 1], "radius": "big"}]})");
  Engine engine;
  EXPECT_EQ(registerPropTemplates(engine, dir), 1);
  EXPECT_TRUE(engine.templates().has("prop0"));
  EXPECT_FALSE(engine.templates().has("prop1"));
  EXPECT_TRUE(engine.templates().has("TNTS")) << "the hazards' own templates come with the props";

  // Looks for one exact line among whatever else is reported, as this folder holds two prop files
  // and nothing more.
  ContentCheckResult check = checkContent(dir);
  EXPECT_TRUE(std::any_of(check.problems.begin(), check.problems.end(), [](const ContentProblem& p) {
    return p.text() == "props/prop1.json: /hazards/0/radius: expected a number, found a string";
  }));
}

TEST_F(PropFileTest, TheHazardsThatArePropsCanAlsoStandInALevel) {
  // The fixture makes only the props folder, and the level file below needs this one to exist
  // before it is opened.
  std::filesystem::create_directories(dir / "levels");
  std::ofstream(dir / "levels" / "hill.json") << R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": [0, 3],
      "xBound": [0, 1], "yBound": [0, 1],
      "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "DOLL", "unlockSID": 0},
      "terrain": [{"box": {"center": [0, -1], "size": [100, 2]}}],
      "hazards": [{"type": "arrowTurret", "at": [5, 0]}, {"type": "bladeTurret", "at": [10, 0], "arrowCount": 2},
                  {"type": "bouncingBall", "at": [15, 3], "force": 10}, {"type": "boxing", "at": [20, 0], "reach": 1}]})";
  Catalogue catalogue;
  // The lower-case "hill" ties things together: it matches the file hill.json and is the template
  // name instantiated below.
  catalogue.levels.push_back(LevelEntry{4, 250, "Hill", "山", "hill", {}});
  Engine engine;
  ContentProblems problems;
  registerLevelTemplates(engine, catalogue, dir, problems);
  ASSERT_TRUE(problems.empty()) << problems[0].text();
  SceneObject* hazards = engine.templates().instantiate("hill")->find("Hazards");
  ASSERT_NE(hazards, nullptr);
  std::vector<std::string> names;
  // Children are expected in the order of the file's hazards array; the checks by child index
  // below rely on that.
  for (auto& c : hazards->children()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"ArrowTurret", "BladeTurret", "Ball", "BoxingGlove"}));
  EXPECT_FLOAT_EQ(hazards->child(0)->getComponent<ArrowTurret>()->delayShoot, 0.12f) << "the default";
  EXPECT_EQ(hazards->child(1)->getComponent<BladeTurret>()->arrowCount, 2);
  EXPECT_FLOAT_EQ(hazards->child(1)->getComponent<BladeTurret>()->delayShoot, 0.35f) << "blades come slower";
  // The world position equals the file's "at" with z 0, so the Hazards parent must add no offset
  // of its own.
  EXPECT_EQ(hazards->child(2)->transform().position(), (Vec3{15, 3, 0}));
  Boxing& glove = *hazards->child(3)->getComponent<Boxing>();
  // The reach of 1 is the glove's travel along y. Taking the difference keeps the check
  // independent of where the hazard stands.
  EXPECT_FLOAT_EQ(glove.gloveEnd.y - glove.gloveStart.y, 1);
}

}  // namespace
}  // namespace tumble::test
