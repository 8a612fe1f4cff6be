/*
 * Checks how missions count runs and how their panel announces them, on the running game of
 * HudWorld. A run's score goes through AddUnlock into a counter kept in the player's data under
 * the reward's type and id, and once it reaches the runs needed the reward is unlocked. Copies of
 * a mission with the same reward therefore share one count, which is why the tests change
 * `unlockSID` when they need a fresh one. The panel tests read the texts, colours and positions
 * that ShowMission leads to.
 */
#include "HudWorld.h"

#include <limits>

#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ui/PanelMission.h"

namespace tumble::test {
namespace {

// By default three runs above 5000 points for vehicle 3. Each call with these defaults names the
// same reward and so the same counter.
UnlockMission scoreMission(MissionType type = MissionType::Score, int amount = 5000, int runs = 3) {
  UnlockMission m;
  m.missionType = type;
  m.amount = amount;
  m.requireTime = runs;
  m.unlockType = SHOP_TYPE::VEHICLE;
  m.unlockSID = 3;
  return m;
}

struct PanelMissionTest : HudWorld {
  PanelMission& panel() { return *gc->pMission; }
};

TEST_F(PanelMissionTest, OnlyAScoreAboveTheAmountCountsAndAVehicleMissionNeedsAVehicle) {
  begin();
  UnlockMission score = scoreMission();
  score.AddUnlock(5000, true);
  EXPECT_EQ(score.progress(), 0) << "exactly the amount does not count";
  score.AddUnlock(5001, false);
  EXPECT_EQ(score.progress(), 1);

  UnlockMission withVehicle = scoreMission(MissionType::ScoreWithVehicle);
  // Vehicle 3 already has a count of 1 from the lines above, so this mission takes another id to
  // start at 0.
  withVehicle.unlockSID = 4;
  withVehicle.AddUnlock(900000, false);
  EXPECT_EQ(withVehicle.progress(), 0) << "a high score without a vehicle";
  withVehicle.AddUnlock(5001, true);
  EXPECT_EQ(withVehicle.progress(), 1);

  UnlockMission none = scoreMission(MissionType::None);
  none.unlockSID = 5;
  none.AddUnlock(900000, true);
  EXPECT_EQ(none.progress(), 0);
  EXPECT_EQ(none.ToString(), "No Data");
}

// A counter at the 32-bit limit stays there: wrapped negative it would never count as done again.
TEST_F(PanelMissionTest, AMissionCounterStopsAtTheLargest32BitCount) {
  begin();
  UnlockMission m = scoreMission();
  // Puts the counter straight at the limit, so the next run that counts is the one that would
  // overflow.
  PlayerPersistentData::unlockMissionRuns(m.unlockType, m.unlockSID, std::numeric_limits<int>::max());
  m.AddUnlock(5001, true);
  EXPECT_EQ(m.progress(), std::numeric_limits<int>::max());
  EXPECT_TRUE(m.doneMission());
}

TEST_F(PanelMissionTest, TheThirdOfThreeRunsUnlocksTheRewardAndThePanelIsNotShownAtTheNextStart) {
  // Set before begin(), because the first check already expects the mission to be announced.
  mission = scoreMission();
  begin();
  EXPECT_TRUE(panel().object().activeSelf()) << "the mission is announced at the run's start";
  for (int run = 1; run <= 3; ++run) {
    // Each run starts from zero, so its 6000 points pass the 5000 on their own and not by adding
    // up over runs.
    gc->score.reset();
    gc->startSimulate(0);
    gc->addScore(6000, SCORE_TYPE::DAMAGE);
    gc->endGame();
    EXPECT_EQ(player->hasShopItem("VEHICLE3", 3), run == 3) << "after run " << run;
    gc->ClickResetSimulate();
  }
  // Hidden by hand first, so the check after the restart tells whether the start shows it again.
  panel().object().setActive(false);
  gc->ClickResetSimulate();
  EXPECT_TRUE(gc->currentLevel->specialUnlock.doneFromStart);
  EXPECT_FALSE(panel().object().activeSelf());
}

TEST_F(PanelMissionTest, TheProgressTextEndsWithTheCountAndTheRunsNeeded) {
  begin();
  // Unlock counts one run without looking at a score, so two calls give the 2 of (2/3).
  UnlockMission m = scoreMission();
  m.Unlock();
  m.Unlock();
  std::string text = m.ToString();
  EXPECT_EQ(text, "Score more than 5000 points in one run, 3 times (2/3)");
  ASSERT_GE(text.size(), 6u);
  EXPECT_EQ(text.substr(text.size() - 6), " (2/3)");
  UnlockMission v = scoreMission(MissionType::ScoreWithVehicle, 800, 2);
  v.unlockSID = 6;
  EXPECT_EQ(v.ToString(), "Score more than 800 points in one run with a vehicle, 2 times (0/2)");
}

TEST_F(PanelMissionTest, AMissionOfAmountZeroIsNeverShown) {
  mission = scoreMission(MissionType::Score, 0, 1);
  begin();
  EXPECT_FALSE(panel().object().activeSelf()) << "at the run's start";
  gc->startSimulate(0);
  gc->endGame();
  // The condition is never met, so this goes on to its limit and gives a late panel the time to
  // appear.
  runUntil([] { return false; }, 120);
  EXPECT_FALSE(panel().object().activeSelf()) << "on the end screen";
}

TEST_F(PanelMissionTest, TheRewardIsNamedFromTheCatalogueAndTurnsGreenWithATickWhenDone) {
  begin();
  UnlockMission m = scoreMission(MissionType::Score, 5000, 1);
  panel().ShowMission(m);
  EXPECT_EQ(panel().lbReward->text(), "Reward: Sled");
  EXPECT_FALSE(panel().tickicon->activeSelf());
  Color grey = panel().lbReward->color;
  EXPECT_NEAR(grey.r * 255, 50, 0.5);
  EXPECT_NEAR(grey.g * 255, 50, 0.5);
  m.Unlock();
  panel().ShowMission(m);
  EXPECT_TRUE(panel().tickicon->activeSelf());
  Color green = panel().lbReward->color;
  EXPECT_NEAR(green.r * 255, 50, 0.5);
  EXPECT_NEAR(green.g * 255, 187, 0.5);
  EXPECT_NEAR(green.b * 255, 143, 0.5);

  // What `unlockSID` means depends on the type: a catalogue id for a level or a vehicle, but the
  // number of coins for a coin reward.
  UnlockMission level = m;
  level.unlockType = SHOP_TYPE::LEVEL;
  level.unlockSID = 5;
  EXPECT_EQ(PanelMission::rewardText(level), "Reward: Ramp");
  UnlockMission coins = m;
  coins.unlockType = SHOP_TYPE::COIN;
  coins.unlockSID = 2500;
  EXPECT_EQ(PanelMission::rewardText(coins), "Reward: 2500 coins");
  coins.unlockSID = 1;
  EXPECT_EQ(PanelMission::rewardText(coins), "Reward: 1 coin") << "the pack's plural, not the code's";
}

TEST_F(PanelMissionTest, ThePanelSlidesInThenOutTwoAndAHalfSecondsAfterArriving) {
  begin();
  panel().ShowMission(scoreMission());
  TweenPosition& slide = *panel().tweener;
  // The slide's two ends are the panel's places: `from` is where it is hidden and `to` is where it
  // can be read.
  Vec3 out = slide.from, in = slide.to;
  runUntil([&] { return slide.tweenFactor() >= 1; }, 120);
  EXPECT_EQ(panel().transform().localPosition(), in);
  // Two seconds after arriving, still inside the 2.5 s. The 120 frames below reach four seconds,
  // which covers the rest of the wait and the way out.
  engine.runFrames(60 * 2);
  EXPECT_EQ(panel().transform().localPosition(), in) << "it stays 2.5 s";
  engine.runFrames(60 + 60);
  EXPECT_EQ(panel().transform().localPosition(), out);
  // A new mission while the slide-out is pending keeps it in.
  panel().ShowMission(scoreMission());
  runUntil([&] { return slide.tweenFactor() >= 1; }, 120);
  engine.runFrames(60);
  // Shown again one second into its stay. The check comes two seconds later, three after arriving,
  // when the first slide-out would already have begun had it not been dropped.
  panel().ShowMission(scoreMission());
  engine.runFrames(60 * 2);
  EXPECT_EQ(panel().transform().localPosition(), in);
}

}  // namespace
}  // namespace tumble::test
