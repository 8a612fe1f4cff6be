// A restart in the real gameplay scene: nothing of the old run takes part in the new one.
#include <gtest/gtest.h>

#include "game/ragdoll/DollPart.h"
#include "game/ui/JumpButton.h"
#include "game/ui/PowerBar.h"
#include "game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

TEST(RestartTest, ARestartRightAfterAWeakLaunchSharesNoPhysicsWithTheOldDoll) {
  for (int vehicle : {-1, 0}) {
    SCOPED_TRACE(vehicle);
    GameWorld w;
    w.choose(vehicle);
    w.launch(0.1f);
    w.seconds(0.3f);
    // The tap lands before the frame's physics: the old doll is still at the start, where the new
    // one is made.
    w.gc().ClickResetSimulate();
    int hits = 0;
    for (const Ref<DollPart>& part : w.doll().partOrder)
      if (part) part->OnHit.add([&hits](int, DollPart*) { ++hits; });
    w.engine.runFrames(1);
    EXPECT_EQ(hits, 0) << "a part of the new doll was hit";
    EXPECT_EQ(w.gc().score.totalScore, 0);
    w.seconds(0.5f);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(w.gc().State(), GAMESTATE::PREGAME_READY);
  }
}

TEST(RestartTest, ARestartWhileThePowerBarChargesEndsTheCharge) {
  GameWorld w;
  auto* jump = w.engine.scenes().findObjectOfType<JumpButton>();
  auto* bar = w.engine.scenes().findObjectOfType<PowerBar>();
  ASSERT_TRUE(jump && bar);
  jump->JumpState();
  w.seconds(0.3f);
  ASSERT_TRUE(bar->down);
  ASSERT_GT(bar->Value(), 0.2f);
  w.gc().ClickResetSimulate();  // from PREGAME_READY: no change of state
  w.engine.runFrames(1);
  EXPECT_FALSE(bar->down);
  EXPECT_EQ(bar->Value(), 0.0f);
  jump->JumpState();
  EXPECT_EQ(w.gc().State(), GAMESTATE::PREGAME_READY) << "the next tap charges, it does not launch";
  EXPECT_TRUE(bar->down);
  w.seconds(0.2f);
  jump->JumpState();
  EXPECT_EQ(w.gc().State(), GAMESTATE::SIMULATING);
}

}  // namespace
}  // namespace tumble::test
