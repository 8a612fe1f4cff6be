#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PolygonCollider.h"
#include "game/data/Catalogue.h"
#include "game/levels/Level.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/PropPlacer.h"
#include "game/ragdoll/Ground.h"

namespace tumble::test {
namespace {

struct LevelTemplatesTest : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tumble-levels-" + std::to_string(::getpid()));
  Catalogue catalogue;
  void SetUp() override {
    std::filesystem::create_directories(dir / "levels");
    catalogue.levels.push_back(LevelEntry{4, 250, "Hill", "山", "hill"});
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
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
  ASSERT_TRUE(problems.empty()) << problems[0].text();
  SceneObject* root = engine.templates().instantiate("hill");
  ASSERT_NE(root, nullptr);
  Level* level = root->getComponent<Level>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->levelID, 4);
  EXPECT_EQ(level->price, 250);
  EXPECT_EQ(level->vehicleSpawn->transform().position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(level->noVehicleSpawn->transform().position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(level->specialUnlock.missionType, MissionType::ScoreWithVehicle);
  EXPECT_EQ(level->specialUnlock.prefKey(), "UnlockMission:VEHICLE:2");
  EXPECT_EQ(level->xBound, (Vec2{0, 50}));
  ASSERT_EQ(level->placers.size(), 2u);
  EXPECT_FALSE(level->placers[0]->object().activeSelf()) << "placers are hidden until the props view";
  EXPECT_EQ(root->getComponentsInChildren<Ground>().size(), 2u);
  auto polys = root->getComponentsInChildren<PolygonCollider>();
  ASSERT_EQ(polys.size(), 1u);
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
  EXPECT_FALSE(engine.templates().has("hill"));
  std::vector<std::string> lines;
  for (auto& p : problems) lines.push_back(p.text());
  auto has = [&](const std::string& s) { return std::find(lines.begin(), lines.end(), s) != lines.end(); };
  EXPECT_TRUE(has("levels/hill.json: /vehicleSpawn: expected a point [x, y], found an array")) << lines.size();
  EXPECT_TRUE(has("levels/hill.json: /mission/type: expected None, Score or ScoreWithVehicle, found \"Sometimes\""));
  EXPECT_TRUE(has("levels/hill.json: /terrain/0/box/size: a box needs a positive width and height"));
  EXPECT_TRUE(has("levels/hill.json: /terrain/1/polygon: a polygon needs at least three points"));
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("/terrain/2") != std::string::npos; }), 2)
      << "an unknown member and a piece that is neither box nor polygon";
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.find("colour") != std::string::npos; }));
}

TEST_F(LevelTemplatesTest, AMissingFileIsAProblemNotACrash) {
  Engine engine;
  ContentProblems problems;
  registerLevelTemplates(engine, catalogue, dir, problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "levels/hill.json");
}

}  // namespace
}  // namespace tumble::test
