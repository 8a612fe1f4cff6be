// Terrain with a surface of its own: a conveyor belt that carries what lies on it, and lava that
// burns a doll and spits out what lands in it. How a level file writes them, what they build, and
// what they do to bodies and to a doll.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/Catalogue.h"
#include "game/levels/Conveyor.h"
#include "game/levels/Lava.h"
#include "game/levels/LevelTemplates.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/Ground.h"
#include "tests/game/levels/LevelWorld.h"

namespace tumble::test {
namespace {

std::vector<std::string> problemsOf(const std::string& terrain) {
  auto dir = std::filesystem::temp_directory_path() / ("tumble-surfaces-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "level.json") << R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": [0, 2], "xBound": [0, 1],
      "yBound": [0, 1], "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "COIN", "unlockSID": 0},
      "terrain": [)" + terrain + "]}";
  ContentProblems problems;
  readLevelFileAt(dir / "level.json", "level.json", problems);
  std::filesystem::remove_all(dir);
  std::vector<std::string> lines;
  for (const auto& p : problems) lines.push_back(p.text());
  return lines;
}

TEST(Surfaces, BeltsAndLavaAreWrittenAsBoxesAndCheckedAsStrictly) {
  struct Case {
    const char* terrain;
    const char* problem;  // empty: reads
  };
  const Case cases[] = {
      {R"({"conveyor": {"center": [0, 0], "size": [10, 1]}})", ""},
      {R"({"conveyor": {"center": [0, 0], "size": [10, 1], "speed": -8, "angle": 5}})", ""},
      {R"({"lava": {"center": [0, 0], "size": [10, 1]}})", ""},
      {R"({"conveyor": {"center": [0, 0], "size": [10, 1], "speed": 500}})",
       "level.json: /terrain/0/conveyor/speed: must be at most 100, found 500"},
      {R"({"conveyor": {"center": [0, 0], "size": [10, 1], "sped": 5}})", "level.json: /terrain/0/conveyor/sped"},
      {R"({"lava": {"center": [0, 0], "size": [10, 1], "speed": 5}})", "level.json: /terrain/0/lava/speed"},
      {R"({"lava": {"center": [0, 0], "size": [0, 1]}})",
       "level.json: /terrain/0/lava/size: a box needs a positive width and height"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terrain);
    std::vector<std::string> lines = problemsOf(c.terrain);
    if (std::string(c.problem).empty()) {
      EXPECT_TRUE(lines.empty()) << lines[0];
    } else {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.problem) == 0; }))
          << (lines.empty() ? "no problem" : lines[0]);
    }
  }
}

std::string surfaceLevel(const std::string& piece, const char* dollAt = "[0, 2.1]") {
  return R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": )" + std::string(dollAt) +
         R"(, "xBound": [20, 40], "yBound": [2, 6],
             "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "COIN", "unlockSID": 0},
             "terrain": [{"box": {"center": [50, -5], "size": [200, 10]}}, )" +
         piece + "]}";
}

/// A crate that slides but does not tip over.
Rigidbody& looseBox(Vec2 at, float mass = 2) {
  SceneObject& o = SceneObject::create("Crate");
  o.transform().setPosition(Vec3(at));
  BodyDef def;
  def.mass = mass;
  def.constraints = RigidbodyConstraints::FreezeToXYPlane | RigidbodyConstraints::FreezeRotationZ;
  Rigidbody& body = o.addComponent<Rigidbody>(def);
  o.addComponent<BoxCollider>(Vec3{1.4f, 0.8f, 1});
  return body;
}

TEST(Surfaces, ABeltCarriesWhatLiesOnItAtItsSpeedAndLeavesWhatIsHeldStill) {
  LevelWorld w(surfaceLevel(R"({"conveyor": {"center": [0, 0.5], "size": [60, 1], "speed": 6}},
                               {"conveyor": {"center": [0, 10.5], "size": [60, 1], "speed": -6}})"));
  auto belts = w.engine.scenes().findObjectsOfType<Conveyor>();
  ASSERT_EQ(belts.size(), 2u);
  for (Conveyor* b : belts) EXPECT_TRUE(b->getComponent<Ground>()) << "a belt is ground for the doll";
  // Away from the doll, which stands at the origin.
  Rigidbody& right = looseBox({-25, 1.5f});
  Rigidbody& left = looseBox({25, 11.5f});
  Rigidbody& held = looseBox({20, 1.5f});
  held.setIsKinematic(true);
  w.seconds(2);
  // Sliding, a crate keeps a little behind the belt: the ground's grip holds it back.
  EXPECT_NEAR(right.velocity().x, 6, 1) << "it runs with the belt";
  EXPECT_NEAR(left.velocity().x, -6, 1) << "the other way on a belt that runs to -x";
  EXPECT_NEAR(held.transform().position().x, 20, 1e-3f) << "a kinematic body stays where it is";
}

TEST(Surfaces, ABeltDrivesOnlyInItsOwnDirectionAndAsFastAsItRuns) {
  struct Case {
    float belt, along, pull;
  };
  const Case cases[] = {
      {6, 0, std::min(6 * Conveyor::kGrip, Conveyor::kMostPull)},
      {6, 5, 1 * Conveyor::kGrip},
      {6, 6, 0},
      {6, 9, 0},  // faster than the belt: left to the ground's grip
      {6, -20, Conveyor::kMostPull},
      {-6, 0, -std::min(6 * Conveyor::kGrip, Conveyor::kMostPull)},
      {-6, -9, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Conveyor::pull(c.belt, c.along), c.pull) << c.belt << " " << c.along;
}

TEST(Surfaces, LavaSpitsOutWhatLandsInItAFewTimesAndThenOnlyThrowsItBackLessAndLess) {
  struct Case {
    float speedIn;
    int touches;
    float hop;
  };
  const Case cases[] = {
      {0, 0, Lava::kPop},                           // a first touch spits even a body that only rolled in
      {30, 0, 30 * Lava::kThrowBack},               // a hard landing goes back up harder than the spit
      {0, Lava::kPops, 0},                          // spent: a body resting on it stays
      {Lava::kLeastHop - 0.01f, Lava::kPops, 0},    // too soft to bounce
      {20, Lava::kPops, 20 * Lava::kThrowBack},     // a hard landing still bounces, by less
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Lava::throwBack(c.speedIn, c.touches), c.hop) << c.speedIn << " after " << c.touches;
  EXPECT_EQ(Lava::burn(8, 10, 2.5f), 33);
}

TEST(Surfaces, ADollLandingInLavaIsBurntAndThrownAboutAndComesToRestInTheEnd) {
  // The doll starts in the air over the lava and drops in when it is let go.
  LevelWorld w(surfaceLevel(R"({"lava": {"center": [0, 0], "size": [80, 2]}})", "[0, 9]"));
  ASSERT_EQ(w.engine.scenes().findObjectsOfType<Lava>().size(), 1u);
  ASSERT_TRUE(w.gc->currentDoll);
  Doll& doll = *w.gc->currentDoll;
  w.gc->startSimulate(0.1f);
  float fastestUp = 0;
  bool landed = false;
  for (int i = 0; i < 60 * 3; ++i) {
    w.engine.runFrames(1);
    if (doll.hip->transform().position().y < 2.5f) landed = true;
    if (landed)
      for (const Ref<DollPart>& part : doll.partOrder)
        if (part && part->rigidbody) fastestUp = std::max(fastestUp, part->rigidbody->velocity().y);
  }
  EXPECT_TRUE(landed);
  EXPECT_GT(w.gc->score.damageScore, 0) << "the lava burns";
  EXPECT_GT(fastestUp, Lava::kPop * 0.5f) << "and spits the doll's parts back up";
  w.seconds(10);
  EXPECT_EQ(w.gc->State(), GAMESTATE::POSTGAME) << "the hops die away, the doll rests, the count ends the run";
}

}  // namespace
}  // namespace tumble::test
