// The flag at the best distance: a run that gets farther than any before it keeps its distance in
// the saved progress and moves the flag there, on the ground; a shorter run or a replay leaves it.
#include <gtest/gtest.h>

#include <cmath>

#include "game/data/PlayerPersistentData.h"
#include "game/levels/Level.h"
#include "game/run/BestMark.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

TEST(BestMark, AFartherRunKeepsItsDistanceAndPlantsTheFlagOnTheGroundThere) {
  GameWorld w(0);
  auto* mark = w.engine.scenes().findObjectOfType<BestMark>();
  ASSERT_TRUE(mark);
  w.engine.runFrames(1);
  EXPECT_FALSE(mark->flag()) << "no flag before any run";
  w.launch(1);
  w.runToEnd();
  w.engine.runFrames(1);
  ASSERT_EQ(w.gc().State(), GAMESTATE::POSTGAME);
  int best = PlayerPersistentData::getBestDistance(0);
  EXPECT_EQ(best, static_cast<int>(std::floor(mark->farthest())));
  EXPECT_GT(best, 20) << "the doll went down the plateau's ramp";
  EXPECT_EQ(mark->best(), best);
  ASSERT_TRUE(mark->flag());
  float startX = w.gc().currentLevel->noVehicleSpawn->transform().position().x;
  EXPECT_FLOAT_EQ(mark->flag()->x, startX + static_cast<float>(best));
  EXPECT_LT(mark->flag()->y, 5) << "on the floor at the bottom, not in the air";
  EXPECT_GT(mark->flag()->y, -1);

  // A shorter run leaves the best and the flag where they are.
  w.gc().ClickResetSimulate();
  w.engine.runFrames(2);
  w.choose(0);
  w.launch(0.05f);
  w.runToEnd();
  w.engine.runFrames(1);
  EXPECT_LT(mark->farthest(), static_cast<float>(best));
  EXPECT_EQ(PlayerPersistentData::getBestDistance(0), best);
  EXPECT_EQ(mark->best(), best);
}

TEST(BestMark, AReplayRecordsNoDistance) {
  GameWorld w(0);
  w.gc().replaying = true;
  w.launch(1);
  w.runToEnd();
  w.engine.runFrames(1);
  EXPECT_EQ(PlayerPersistentData::getBestDistance(0), 0);
}

}  // namespace
}  // namespace tumble::test
