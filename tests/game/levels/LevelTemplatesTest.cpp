/*
 * Feeds level files, written as JSON in the tests or shipped with the game, through the level
 * reader and checks the result. Fixture tests write hill.json into a temporary directory and then
 * either register templates with an engine and instantiate the level, or read the file straight
 * into a definition. Both ways add what is wrong to a list of problems, each with its file and the
 * path inside it, and a level with errors is left out. The last tests read the shipped catalogue
 * and try the limits on size, count and nesting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextFile.h"
#include "engine/physics/PolygonCollider.h"
#include "game/data/Catalogue.h"
#include "game/data/CatalogueLoader.h"
#include "game/levels/Level.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/PropPlacer.h"
#include "game/levels/RandomHexagon.h"
#include "game/ragdoll/Ground.h"

namespace tumble::test {
namespace {

struct LevelTemplatesTest : ::testing::Test {
  // The process id keeps test processes that run side by side from writing to, or deleting, each
  // other's files.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tumble-levels-" + std::to_string(::getpid()));
  Catalogue catalogue;
  void SetUp() override {
    std::filesystem::create_directories(dir / "levels");
    // The single entry ties things together: the template name "hill" is the name to instantiate
    // and also gives the file levels/hill.json, while the id 4 and price 250 must turn up on the
    // built level.
    catalogue.levels.push_back(LevelEntry{4, 250, "Hill", "山", "hill", {}, false});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary, so it is closed and its text flushed by the end of the statement,
  // before a reader opens the file. A second call replaces the first text.
  void write(const std::string& text) { std::ofstream(dir / "levels" / "hill.json") << text; }
};

TEST_F(LevelTemplatesTest, ALevelBuildsItsTerrainSpawnsPlacersAndMission) {
  write(R"({"vehicleSpawn": [1, 2], "noVehicleSpawn": [3, 4], "xBound": [0, 50], "yBound": [1, 9],
            "mission": {"type": "ScoreWithVehicle", "amount": 5000, "requireTime": 3, "unlockType": "VEHICLE", "unlockSID": 2},
            "terrain": [{"box": {"center": [0, -1], "size": [100, 2]}}, {"polygon": [[10, 0], [20, 0], [20, 5]]}],
            "placers": [[30, 0.5], [40, 0.5]]})");
  Engine engine;
  ContentProblems problems;
  registerLevelTemplates(engine, catalogue, dir, problems);
  // The message is only evaluated when the check fails, so problems[0] is not touched while the
  // list is empty.
  ASSERT_TRUE(problems.empty()) << problems[0].text();
  SceneObject* root = engine.templates().instantiate("hill");
  ASSERT_NE(root, nullptr);
  Level* level = root->getComponent<Level>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelID, 4);
  EXPECT_EQ(level->price, 250);
  // Points in the file are [x, y]; the level is built in the plane z = 0.
  EXPECT_EQ(level->vehicleSpawn->transform().position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(level->noVehicleSpawn->transform().position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(level->specialUnlock.missionType, MissionType::ScoreWithVehicle);
  EXPECT_EQ(level->specialUnlock.prefKey(), "UnlockMission:VEHICLE:2");
  EXPECT_EQ(level->xBound, (Vec2{0, 50}));
  ASSERT_EQ(level->placers.size(), 2u);
  EXPECT_FALSE(level->placers[0]->object().activeSelf()) << "placers are hidden until the props view";
  // One Ground for each of the two terrain pieces, the box and the polygon alike.
  EXPECT_EQ(root->getComponentsInChildren<Ground>().size(), 2u);
  auto polys = root->getComponentsInChildren<PolygonCollider>();
  ASSERT_EQ(polys.size(), 1u);
  // The points span x 10 to 20 and y 0 to 5, which puts the middle at (15, 2.5).
  EXPECT_EQ(polys[0]->transform().position(), (Vec3{15, 2.5f, 0})) << "a polygon sits at the middle of its bounds";
  level->showPropPlacers();
  EXPECT_TRUE(level->placers[1]->object().activeSelf());
}

TEST_F(LevelTemplatesTest, ABrokenLevelIsReportedWithItsPathsAndLeftOut) {
  write(R"({"vehicleSpawn": [1], "noVehicleSpawn": [3, 4], "xBound": [0, 50], "yBound": [1, 9],
            "mission": {"type": "Sometimes", "amount": 1, "requireTime": 1, "unlockType": "DOLL", "unlockSID": 1},
            "terrain": [{"box": {"center": [0, 0], "size": [-1, 2]}}, {"polygon": [[0, 0], [1, 1]]}, {"hill": 1}],
            "colour": "red"})");
  Engine engine;
  ContentProblems problems;
  registerLevelTemplates(engine, catalogue, dir, problems);
  // One bad value is enough to keep the whole level from being registered, so no half-built level
  // can be instantiated.
  EXPECT_FALSE(engine.templates().has("hill"));
  std::vector<std::string> lines;
  for (auto& p : problems) lines.push_back(p.text());
  // Matches the full line, so the wording of a problem is part of what is checked here and
  // changing a message breaks the test.
  auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
  EXPECT_TRUE(has("levels/hill.json: /vehicleSpawn: expected a point [x, y], found an array")) << lines.size();
  EXPECT_TRUE(has("levels/hill.json: /mission/type: expected None, Score or ScoreWithVehicle, found \"Sometimes\""));
  EXPECT_TRUE(has("levels/hill.json: /terrain/0/box/size: a box needs a positive width and height"));
  EXPECT_TRUE(has("levels/hill.json: /terrain/1/polygon: a polygon needs at least three points"));
  // The piece {"hill": 1} earns two problems under the same path, so they are counted rather than
  // matched by text.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("/terrain/2") != std::string::npos; }), 2)
      << "an unknown member and a piece that is neither box nor polygon";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.find("colour") != std::string::npos; }));
}

TEST_F(LevelTemplatesTest, AMissingFileIsAProblemNotACrash) {
  Engine engine;
  ContentProblems problems;
  // Nothing was written in this test, so the directory exists but the level's file does not. The
  // problem names the file relative to the content directory.
  registerLevelTemplates(engine, catalogue, dir, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "levels/hill.json");
}

}  // namespace
}  // namespace tumble::test

namespace tumble::test {
namespace {

// Adds nothing to the fixture; it only gives the tests of the format a suite name of their own.
struct LevelFormatTest : LevelTemplatesTest {};

TEST_F(LevelFormatTest, RampsStairsAndArcsBecomeConvexTerrainPieces) {
  write(R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": [0, 3], "xBound": [0, 1], "yBound": [0, 1],
            "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "DOLL", "unlockSID": 0},
            "terrain": [{"ramp": {"from": [0, 4], "to": [10, 0], "base": -2}},
                        {"stairs": {"start": [10, 0], "step": [2, -1], "count": 3, "base": -5}},
                        {"arc": {"center": [30, 5], "radius": 5, "thickness": 1, "from": 180, "to": 360, "segments": 6}}]})");
  ContentProblems problems;
  auto def = readLevelFile(catalogue.levels[0], dir, problems);
  ASSERT_TRUE(def) << problems[0].text();
  // One piece for the ramp, one for each of the three steps and one for each of the six arc
  // segments, in file order. The indexes below rely on this: the steps are 1 to 3 and the arc
  // starts at 4.
  ASSERT_EQ(def->terrain.size(), 1u + 3u + 6u);
  // Anticlockwise from the lower left: along the base at -2, then up to the ramp's right end at 0
  // and its left end at 4.
  EXPECT_EQ(def->terrain[0].points, (std::vector<Vec2>{{0, -2}, {10, -2}, {10, 0}, {0, 4}}));
  EXPECT_TRUE(def->terrain[3].isBox);
  // The steps start at x 10 and are 2 wide, so the third spans 14 to 16 with its middle at 15. Its
  // top is 0 - 1 - 1 = -2 and the base is -5, which gives a height of 3 and a middle at -3.5.
  EXPECT_EQ(def->terrain[3].center, (Vec2{15, -3.5f})) << "the third step: top at -2, down to the base";
  EXPECT_EQ(def->terrain[3].size, (Vec2{2, 3}));
  // Six segments over 180 degrees are 30 degrees each, so the fourth, index 3 of the arc, starts
  // at 180 + 3 x 30 = 270.
  const TerrainPiece& bottom = def->terrain[4 + 3];
  // The segment that starts at the bottom of the half-pipe (270 degrees) rides at radius 5.
  EXPECT_NEAR(bottom.points[0].x, 30, 1e-4);
  // The centre is at y 5 and the radius is 5, so the lowest point of the ride is at 0. The outer
  // corner lies at radius 5 + 1 = 6, hence the -1 below.
  EXPECT_NEAR(bottom.points[0].y, 0, 1e-4);
  EXPECT_NEAR(bottom.points[3].y, -1, 1e-4) << "its thickness lies outside the ride";
}

TEST_F(LevelFormatTest, HazardsAndObstacleGroupsAreBuiltIntoTheLevel) {
  write(R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": [0, 3], "xBound": [10, 20], "yBound": [1, 2],
            "mission": {"type": "Score", "amount": 0, "requireTime": 2, "unlockType": "KIT", "unlockSID": 1},
            "terrain": [{"box": {"center": [0, -1], "size": [100, 2]}}],
            "hazards": [{"type": "saw", "at": [5, 1], "radius": 2, "rotateSide": -1},
                        {"type": "piston", "at": [8, 0], "angle": 180, "random": true},
                        {"type": "arrowShower", "at": [12, 20], "angle": 180, "arrowCount": 3},
                        {"type": "meteorShower", "at": [0, 40], "boundLeft": -5, "boundRight": 5},
                        {"type": "slowTime", "at": [20, 10], "size": [4, 6]},
                        {"type": "explosive", "at": [25, 0.7]},
                        {"type": "bumper", "at": [30, 2], "force": 10},
                        {"type": "steam", "at": [35, 0], "windForce": 12}],
            "obstacles": [[{"kind": "hexagon", "radius": 1}], [{"kind": "block", "size": [1, 3]}], []]})");
  Engine engine;
  ContentProblems problems;
  registerLevelTemplates(engine, catalogue, dir, problems);
  ASSERT_TRUE(problems.empty()) << problems[0].text();
  SceneObject* root = engine.templates().instantiate("hill");
  ASSERT_NE(root, nullptr);
  Level& level = *root->getComponent<Level>();
  SceneObject* hazards = root->find("Hazards");
  ASSERT_NE(hazards, nullptr);
  std::vector<std::string> names;
  for (auto& c : hazards->children()) names.push_back(c->name());
  // Hazards are built in file order, which is why the names can be compared as a list. The
  // object's name can differ from the type in the file: "explosive" becomes "TNT".
  EXPECT_EQ(names, (std::vector<std::string>{"Saw", "Piston", "ArrowShower", "MeteorShower", "SlowTimeZone", "TNT",
                                             "Bumper", "SteamVent"}));
  EXPECT_EQ(hazards->child(0)->transform().position(), (Vec3{5, 1, 0}));
  // All three group objects exist although the third group in the file is empty, so an empty group
  // still gets its holder.
  ASSERT_TRUE(level.hexaLevel1 && level.hexaLevel2 && level.hexaLevel3);
  EXPECT_EQ(level.hexaLevel1->transform().childCount(), 1u);
  EXPECT_EQ(level.hexaLevel2->transform().childCount(), 1u);
  // An amount of 0 is a valid mission and has to survive the reading as 0.
  EXPECT_EQ(level.specialUnlock.amount, 0);
}

TEST_F(LevelFormatTest, BrokenShapesHazardsAndGroupsAreReportedWhereTheyAre) {
  write(R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": [0, 3], "xBound": [5, 1], "yBound": [0, 1],
            "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "DOLL", "unlockSID": 0},
            "terrain": [{"ramp": {"from": [10, 4], "to": [0, 0], "base": -2}},
                        {"stairs": {"start": [0, 0], "step": [2, -1], "count": 3, "base": -1.5}},
                        {"arc": {"center": [0, 0], "radius": 5, "from": 90, "to": 10}}],
            "hazards": [{"type": "laser", "at": [0, 0]}, {"type": "saw", "at": [0, 0], "radius": "big", "spin": 1},
                        {"type": "piston"}],
            "obstacles": [[{"kind": "cone"}], []]})");
  ContentProblems problems;
  // The reader carries on after the first problem, so a single pass has to report the mistakes in
  // bounds, terrain, hazards and obstacles together.
  EXPECT_FALSE(readLevelFile(catalogue.levels[0], dir, problems));
  std::vector<std::string> lines;
  for (auto& p : problems) lines.push_back(p.path + ": " + p.problem);
  // Matches only the start of a line, unlike the exact match used for the broken level above, so
  // the rest of a message may change freely.
  auto has = [&](const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("/xBound: the bounds are [min, max]"));
  EXPECT_TRUE(has("/terrain/0/ramp: a ramp runs from left to right"));
  // The steps' tops are at 0, -1 and -2; with the base at -1.5 the third would have its top below
  // its bottom.
  EXPECT_TRUE(has("/terrain/1/stairs/base: every step must stand above the base"));
  EXPECT_TRUE(has("/terrain/2/arc: \"to\" must be above \"from\""));
  EXPECT_TRUE(has("/hazards/0/type: expected saw, piston"));
  EXPECT_TRUE(has("/hazards/1/radius: expected a number"));
  EXPECT_TRUE(has("/hazards/1/spin"));
  EXPECT_TRUE(has("/hazards/2/at"));
  // There must be exactly as many groups as the level has holders for; the file gives two.
  EXPECT_TRUE(has("/obstacles: expected three groups"));
  for (auto& p : problems) EXPECT_EQ(p.file, "levels/hill.json");
}

TEST(ShippedLevels, EveryLevelReadsAndTheSetCoversWhatThePlayerIsPromised) {
  ContentProblems problems;
  auto catalogue = loadCatalogue(std::filesystem::path(TUMBLE_SOURCE_DIR "/content") / "catalogue.json", problems);
  ASSERT_TRUE(catalogue);
  ASSERT_GE(catalogue->levels.size(), 10u);
  int withoutPlacers = 0, amountZero = 0, slowZones = 0;
  std::set<MissionType> kinds;
  std::set<LevelHazard::Kind> hazards;
  for (const LevelEntry& entry : catalogue->levels) {
    auto def = readLevelFile(entry, TUMBLE_SOURCE_DIR "/content", problems);
    // The list is shared by all levels, so its last entry belongs to the level that has just
    // failed. The check for an empty list guards back() should a level fail without a problem.
    ASSERT_TRUE(def) << entry.templateName << ": " << (problems.empty() ? "" : problems.back().text());
    if (def->placers.empty()) ++withoutPlacers;
    kinds.insert(def->mission.missionType);
    if (def->mission.amount == 0) ++amountZero;
    for (const LevelHazard& h : def->hazards) {
      hazards.insert(h.kind);
      if (h.kind == LevelHazard::Kind::SlowTime) ++slowZones;
    }
    EXPECT_NE(def->vehicleSpawn, def->noVehicleSpawn) << entry.templateName;
    // A single group may be empty, but not all three at once.
    EXPECT_FALSE(def->obstacles[0].empty() && def->obstacles[1].empty() && def->obstacles[2].empty())
        << entry.templateName << " scatters nothing";
  }
  EXPECT_EQ(catalogue->levels[0].price, 0);
  // An exact count, as is the one slow-time zone below: adding another such level or zone to the
  // content means changing the number here.
  EXPECT_EQ(withoutPlacers, 1);
  EXPECT_TRUE(kinds.count(MissionType::Score) && kinds.count(MissionType::ScoreWithVehicle));
  EXPECT_GE(amountZero, 1);
  EXPECT_EQ(slowZones, 1);
  using K = LevelHazard::Kind;
  // Bumpers and steam vents are not asked for here; a shipped set without them still passes.
  for (K k : {K::ArrowShower, K::MeteorShower, K::Piston, K::Saw, K::SlowTime, K::Explosive})
    EXPECT_TRUE(hazards.count(k)) << static_cast<int>(k);
}

// The reader a fuzzer drives: a level of one's own that check-content passed hung the game (10^5
// hazards) or crashed it in the physics library's broadphase (10^6); a million broken entries held
// a million problem lines.
TEST(LevelText, AListPastItsLimitIsOneProblemAndTheProblemsOfAFileAreBounded) {
  std::string hazards = R"({"type": "bumper", "at": [0, 0]})";
  std::string many;
  for (int i = 0; i < 100000; ++i) many += (i ? "," : "") + hazards;
  ContentProblems problems;
  EXPECT_FALSE(readLevelText(R"({"vehicleSpawn": [0, 0], "noVehicleSpawn": [0, 0], "xBound": [0, 1], "yBound": [0, 1],
                                  "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "COIN", "unlockSID": 0},
                                  "terrain": [{"box": {"center": [0, -1], "size": [10, 2]}}], "hazards": [)" +
                                 many + "]}",
                             "mine.json", problems));
  // The list is refused as a whole, with one problem and not one for each of its 100000 entries.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].text(), "mine.json: /hazards: holds 100000 hazards, more than the 100 it may hold");
  // Cleared before each new text, so that the counts and positions checked next belong to that
  // text alone.
  problems.clear();
  // One byte over the limit. The text is nothing but spaces and so no valid JSON either, yet its
  // size is what gets reported, so the size check comes before the parsing.
  EXPECT_FALSE(readLevelText(std::string(kMaxContentFileBytes + 1, ' '), "huge.json", problems));
  EXPECT_EQ(problems.at(0).text(), "huge.json: /: the text holds 4194305 bytes, more than the 4194304 a file may hold");

  problems.clear();
  std::string broken;
  for (int i = 0; i < 900; ++i) broken += std::string(i ? "," : "") + R"({"box": {"center": "here"}})";
  EXPECT_FALSE(readLevelText(R"({"terrain": [)" + broken + "]}", "broken.json", problems));
  // The 900 bad boxes would give at least 900 problems. The list stops at 100 and one closing line
  // says that more follow, which makes 101.
  ASSERT_EQ(problems.size(), 101u);
  EXPECT_EQ(problems.back().text(), "broken.json: /: more problems follow, not listed: mend these 100 first");

  problems.clear();
  // A thousand nested arrays, properly closed, so the depth alone is at fault. It must end in one
  // ordinary problem instead of exhausting the stack.
  EXPECT_FALSE(readLevelText(std::string(1000, '[') + std::string(1000, ']'), "deep.json", problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].problem.find("nest deeper than 100 levels"), std::string::npos);
}

}  // namespace
}  // namespace tumble::test
