/*
 * These tests drive prop placement and run resets through the GameController of a LevelWorld, then
 * look at what is left in the scene. A reset renews placed props, clears loose arrows and scatters
 * the obstacles again. Instantiation and removal take effect over frames, so most tests run a few
 * before counting. One test reads the state before any frame and has to filter out objects that
 * are only marked for removal.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "game/levels/Arrow.h"
#include "game/levels/ArrowTurret.h"
#include "game/levels/Explosive.h"
#include "game/levels/PropPlacer.h"
#include "game/levels/RandomHexagon.h"
#include "game/levels/LevelWorld.h"

namespace tumble::test {
namespace {

// The explosive stands at x = 60, away from both placers, so the level's own crate can be told
// from crates that a placed prop brings along.
const std::string kTwoPlacers = flatLevel(R"("placers": [[10, 0], [30, 0]],
    "hazards": [{"type": "explosive", "at": [60, 0.7]}],
    "obstacles": [[{"kind": "hexagon", "radius": 0.5}, {"kind": "hexagon", "radius": 0.5}], [{"kind": "block", "size": [1, 2]}], []])");

TEST(Placement, APropChosenTwiceOnOnePlacerLeavesOne) {
  LevelWorld w(kTwoPlacers);
  PropPlacer& placer = *w.level().placers[0];
  w.gc->placeProp(0, placer);
  // The second placement must replace the first; if it only added a prop, two turrets would be
  // counted below.
  w.gc->placeProp(0, placer);
  w.seconds(0.1f);
  EXPECT_EQ(w.count<ArrowTurret>(), 1u);
  ASSERT_TRUE(placer.currentProp);
  EXPECT_EQ(placer.currentProp->transform().position(), placer.transform().position());
  w.gc->placeProp(-1, placer);
  w.seconds(0.1f);
  EXPECT_EQ(w.count<ArrowTurret>(), 0u) << "the entry -1 empties the spot";
  EXPECT_FALSE(placer.currentProp);
}

TEST(Placement, ANewRunRenewsPlacedPropsButNotTheLevelsOwnExplosives) {
  LevelWorld w(kTwoPlacers);
  PropPlacer& placer = *w.level().placers[1];
  w.gc->placeProp(8, placer);
  w.seconds(0.1f);
  ASSERT_EQ(w.count<Explosive>(), 3u) << "two crates on the placer, one of the level";
  Prop* before = placer.currentProp.get();
  // Sets off all three crates, the level's as well as the prop's, so the reset that follows shows
  // which of them come back.
  for (Explosive* e : w.engine.scenes().findObjectsOfType<Explosive>()) e->BlowUp();
  w.seconds(0.1f);
  EXPECT_EQ(w.count<Explosive>(), 0u);
  ASSERT_TRUE(placer.currentProp) << "a blast takes the crates, not the prop";

  w.gc->ClickResetSimulate();
  w.seconds(0.1f);
  ASSERT_TRUE(placer.currentProp);
  // The old pointer is only compared and never followed, since its prop has been replaced by now.
  EXPECT_NE(placer.currentProp.get(), before) << "a fresh copy stands at the placer";
  EXPECT_EQ(placer.currentProp->id, 8);
  auto crates = w.engine.scenes().findObjectsOfType<Explosive>();
  ASSERT_EQ(crates.size(), 2u) << "the level's own crate stays gone";
  // Being a child of the new prop is what separates renewed crates from a level crate that came
  // back by mistake.
  for (Explosive* e : crates) EXPECT_TRUE(e->transform().isChildOf(placer.currentProp->transform()));
}

TEST(Placement, ANewRunClearsLooseArrowsAndReArmsTurrets) {
  LevelWorld w(kTwoPlacers);
  // The far placer: the doll's start lies outside that turret's reach.
  w.gc->placeProp(0, *w.level().placers[1]);
  w.seconds(0.1f);
  auto* turret = w.engine.scenes().findObjectsOfType<ArrowTurret>()[0];
  // Puts the turret into a half-used state by hand, so the test does not depend on a doll walking
  // into its reach.
  turret->canAttack = false;
  turret->arrowCount = 3;
  SceneObject* arrow = w.engine.templates().instantiate("Arrow", {40, 5, 0});
  ASSERT_NE(arrow, nullptr);
  // Read before any step: a doll part may walk into the renewed turret's reach straight away.
  // What the reset destroyed is gone at the end of the frame; until then it is only marked.
  w.level().ResetLevel();
  // Drops the components whose object is marked for destruction, because the scene search still
  // returns them until the frame ends.
  auto alive = [](const auto& list) {
    std::vector<std::decay_t<decltype(list[0])>> out;
    for (auto* c : list)
      if (!c->object().isDestroyRequested()) out.push_back(c);
    return out;
  };
  EXPECT_TRUE(alive(w.engine.scenes().findObjectsOfType<Arrow>()).empty());
  auto turrets = alive(w.engine.scenes().findObjectsOfType<ArrowTurret>());
  ASSERT_EQ(turrets.size(), 1u);
  EXPECT_TRUE(turrets[0]->canAttack);
  EXPECT_EQ(turrets[0]->arrowCount, 10);
}

// Without placers each of these calls has an empty list to work on. They must pass without effect
// and leave the game ready for a run.
TEST(Placement, ALevelWithoutPlacersHasNoPropsButtonAndStepsOverThem) {
  LevelWorld w(flatLevel());
  EXPECT_FALSE(w.level().hasPlacers());
  w.level().showPropPlacers();
  w.level().clearProps();
  w.gc->ClickResetSimulate();
  w.seconds(0.1f);
  EXPECT_EQ(w.gc->State(), GAMESTATE::PREGAME_READY);
}

TEST(Placement, ATapPicksTheShownPlacerUnderIt) {
  LevelWorld w(kTwoPlacers);
  Input& input = w.engine.service<Input>();
  // Press and release each get a frame of their own, so the game sees the pointer go down before
  // it comes up. The world point is converted with the camera's position at the moment of the
  // call.
  auto tapAt = [&](Vec3 world) {
    Vec2 screen = w.camera->worldToScreen(world);
    input.simulatePointerDown(screen);
    w.engine.runFrames(1);
    input.simulatePointerUp(screen);
    w.engine.runFrames(1);
  };
  auto chosen = [&] { return w.shop->placerProccessing.get(); };
  PropPlacer& second = *w.level().placers[1];
  tapAt(second.transform().position());
  EXPECT_FALSE(chosen()) << "hidden placers cannot be picked";

  w.gc->selectProps();
  w.engine.runFrames(1);
  // Tap where the camera looks, so the tap is on the screen whatever the props view frames.
  w.camera->transform().setPosition({30, 0, -10});
  // The placer is at x = 30, so this taps at 38, which is 28 units from the other placer at 10.
  tapAt(second.transform().position() + Vec3{8, 0, 0});
  EXPECT_FALSE(chosen()) << "a tap beside every placer picks none";
  // Half a unit off centre still counts, so a placer is picked by an area and not by its exact
  // point.
  tapAt(second.transform().position() + Vec3{0.5f, 0.5f, 0});
  EXPECT_EQ(chosen(), &second);
}

TEST(Placement, TheLevelsObstacleGroupsAreScatteredOverItsBoundsEveryRun) {
  LevelWorld w(kTwoPlacers);
  ASSERT_TRUE(w.gc->hexaLevel1 && w.gc->hexaLevel2 && w.gc->hexaLevel3) << "the level hands its groups over";
  Transform& group = w.gc->hexaLevel1->transform();
  ASSERT_EQ(group.childCount(), 2u);
  // Copied before the loop, because the resets move the same child in place.
  Vec3 first = group.child(0).localPosition();
  for (int run = 0; run < 3; ++run) {
    // The limits are the xBound [20, 40] and yBound [2, 6] written by flatLevel, and they are
    // compared with local positions.
    for (size_t i = 0; i < group.childCount(); ++i) {
      Vec3 p = group.child(i).localPosition();
      EXPECT_GE(p.x, 20);
      EXPECT_LE(p.x, 40);
      EXPECT_GE(p.y, 2);
      EXPECT_LE(p.y, 6);
    }
    w.gc->ClickResetSimulate();
  }
  EXPECT_NE(group.child(0).localPosition(), first);
  EXPECT_EQ(w.gc->hexaLevel3->transform().childCount(), 0u) << "an empty group is a group all the same";
}

}  // namespace
}  // namespace tumble::test
