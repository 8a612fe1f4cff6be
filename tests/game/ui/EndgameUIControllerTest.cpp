/*
 * Plays runs in a test world and checks what the end screen makes of them: coins paid, labels
 * counted up, buttons offered and the mission panel. Two ways lead to the screen. A whole run
 * through `gc` pays into the stored balance, while a hand-made RunResult goes straight to the
 * screen. After either, frames are run until the tally is done, since the follow-up buttons and
 * the final coin figure can be relied on only then. Level, price and mission are set on the world
 * before the level is spawned.
 */
#include "HudWorld.h"

#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "game/ui/EndgameUIController.h"
#include "game/ui/PanelMission.h"
#include "game/ui/ShopCoinUI.h"

namespace tumble::test {
namespace {

struct EndgameUIControllerTest : HudWorld {
  EndgameUIController* end = nullptr;
  // Called by each test rather than from SetUp, because the level, its price and its mission must
  // be chosen before the world is built.
  void begin() {
    HudWorld::begin();
    end = engine.scenes().findObjectOfType<EndgameUIController>(true);
    ASSERT_TRUE(end);
  }
  /// Plays a run to its end with `total` points; the run stores its result and the HUD shows it.
  void endRun(int64_t total) {
    // A second run in the same test finds the state still at POSTGAME and has to be reset first;
    // after an explicit reset this step is skipped.
    if (gc->State() == GAMESTATE::POSTGAME) gc->ClickResetSimulate();
    gc->startSimulate(0);
    gc->addScore(total, SCORE_TYPE::DAMAGE);
    gc->endGame();
  }
  /// Shows the end screen on a result of the figures given, as the HUD does at the end of a run.
  void show(int64_t total, int64_t damage = 0, int64_t air = 0, int64_t flip = 0, int64_t bone = 0,
            int64_t vehicle = 0, int64_t dismember = 0, int coins = 0, bool best = false) {
    RunResult r;
    // Filled by position, so the order must match the score's fields. The total is taken as given
    // and not summed from the parts.
    r.score = {total, damage, air, flip, bone, vehicle, dismember};
    r.coinEarnedAmount = coins;
    r.bestScore = best;
    end->object().setActive(true);
    end->show(r);
  }
  // Callers assert the result, since the labels and buttons are not final until it is true.
  bool finish() { return runUntil([this] { return end->isTallyDone(); }); }
  // A null reference counts as not shown. Only the object's own flag is read, so a hidden parent
  // does not matter here.
  bool shown(const Ref<SceneObject>& o) const { return o && o->activeSelf(); }
};

TEST_F(EndgameUIControllerTest, TheRunStoresItsCoinsAndBestWhenItEndsAndTheScreenCountsThemUp) {
  struct Case {
    const char* what;
    int level;
    int storedBest;  // -1: none stored
    int64_t total;
    int coins;
    bool best;
  };
  // Thirty points make a coin: 45000 give 1500, and a new best adds 5 %, 75 more, for 1575. Ten
  // points give no coin, so the bonus is lifted to its minimum of one. In the last row 0 points do
  // not beat a best of 0, so nothing is paid.
  const Case cases[] = {
      {"a better best is stored", 3, 50000, 45000, 1500, false},
      {"a new best adds 5 %", 4, 40000, 45000, 1575, true},
      {"a new best pays at least one coin", 6, 5, 10, 1, true},
      {"the first run on a level other than 0 is a new best", 5, -1, 0, 1, true},
      {"level 0 starts with a best of 0", 0, -1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has a level of its own, so a best stored by an earlier case cannot decide a later
    // one.
    levelID = c.level;
    if (!end) {
      begin();
    } else {  // the next case plays another level in the same scene
      gc->ClickResetSimulate();
      gc->currentLevel->object().setActive(false);
      gc->spawnLevel();
    }
    if (c.storedBest >= 0) player->setBestScore(c.level, c.storedBest);
    // The balance carries over from case to case, so only the difference made by this run is
    // checked.
    int before = player->Coin();
    endRun(c.total);
    ASSERT_TRUE(gc->result());
    EXPECT_EQ(gc->result()->coinEarnedAmount, c.coins);
    EXPECT_EQ(gc->result()->bestScore, c.best);
    EXPECT_EQ(player->Coin(), before + c.coins) << "stored as the run ends";
    // The -1 for "none stored" is lifted to 0 first; in the first row the old best of 50000
    // outlives the run's 45000.
    EXPECT_EQ(player->getBestScore(c.level), std::max<int64_t>(c.total, std::max(c.storedBest, 0)));
    EXPECT_EQ(end->coinEarnedAmount, c.coins);
    ASSERT_TRUE(finish());
    EXPECT_EQ(player->Coin(), before + c.coins) << "and only then";
    EXPECT_EQ(end->coin->text(), std::to_string(c.coins));
    EXPECT_EQ(shown(Ref<SceneObject>(&end->highScoreBonus->object())), c.best) << "the new-best mark";
  }
}

TEST_F(EndgameUIControllerTest, TheCoinCounterShowsTheRunsCoinsOnlyOnceTheTallyHasCountedThem) {
  levelID = 3;
  SceneObject& counterObject = SceneObject::create("ShopCoinsUI");
  ShopCoinUI& counter = counterObject.addComponent<ShopCoinUI>();
  counter.lbCoin = &SceneObject::create("Amount", &counterObject.transform()).addComponent<Label>();
  begin();
  player->Coin(1000);
  // A best far out of reach keeps the new-best bonus away, so 3000 points pay exactly 100 coins.
  player->setBestScore(3, 1000000);
  endRun(3000);  // 100 coins
  engine.runFrames(1);
  EXPECT_EQ(player->Coin(), 1100);
  EXPECT_EQ(counter.lbCoin->text(), "1000") << "the coins wait for the tally";
  ASSERT_TRUE(finish());
  EXPECT_EQ(counter.lbCoin->text(), "1100");

  // The second run raises the stored balance to 1200 at once, but three frames are too few for the
  // tally to reach the coins, so the counter stays at 1100.
  endRun(3000);
  engine.runFrames(3);
  EXPECT_EQ(counter.lbCoin->text(), "1100");
  gc->ClickResetSimulate();  // the HUD hides the end screen before it has counted
  engine.runFrames(1);
  EXPECT_EQ(player->Coin(), 1200) << "a run's coins are kept when the player leaves its end screen early";
  EXPECT_EQ(counter.lbCoin->text(), "1200");
}

TEST_F(EndgameUIControllerTest, AboveTheCeilingTheCoinsAreTheCeilingPlusADrawAndTheBonusIsFivePercentOfThat) {
  levelID = 3;
  begin();
  // 600000 points are 20000 coins, over the ceiling of 15000: the ceiling plus a draw of 11 to
  // 999, which seed 7 makes 182. The first run on level 3 is a new best: 5 % more, 759 (truncated).
  Random seven(7);
  ASSERT_EQ(seven.range(11, 1000), 182) << "the draw the figures below are worked out from";
  gc->startSimulate(0);
  gc->addScore(600000, SCORE_TYPE::DAMAGE);
  // Seeded after the run has started and right before it ends, so that the ceiling's draw is the
  // first one taken from the shared generator, as it was from `seven`.
  Random::shared().setSeed(7);
  gc->endGame();
  EXPECT_EQ(gc->result()->coinEarnedAmount, 15182 + 759);
  ASSERT_TRUE(finish());
  EXPECT_EQ(end->coin->text(), "15941");
}

TEST_F(EndgameUIControllerTest, ARunEndsOnceAndARestartSettlesTheNextOneAfresh) {
  levelID = 3;
  begin();
  int before = player->Coin();
  player->setBestScore(3, 1000000);
  endRun(3000);
  gc->endGame();  // a late second end of the same run
  EXPECT_EQ(player->Coin(), before + 100) << "stored once";
  gc->ClickResetSimulate();
  EXPECT_FALSE(gc->result()) << "a run under way has no result yet";
  endRun(6000);
  // The two runs pay 100 and 200 coins; a repeated payment for the first would make this 400.
  EXPECT_EQ(player->Coin(), before + 300);
}

TEST_F(EndgameUIControllerTest, EachLabelCountsUpAndEndsOnExactlyItsFigure) {
  levelID = 3;
  begin();
  show(45000, 12345, 2100, 600, 4321, 777, 0, 1575, true);
  // In the order the tally counts them, damage first and coins last; the expected texts below use
  // the same order.
  Label* labels[] = {end->damage.get(), end->air.get(),     end->flip.get(),  end->bone.get(),
                     end->vehicle.get(), end->dismember.get(), end->coin.get()};
  // Damage is counted first and may already have moved, so its label is compared with itself and
  // any text passes; the other six must still read 0.
  for (Label* l : labels) EXPECT_EQ(l->text(), l == labels[0] ? l->text() : "0");
  EXPECT_EQ(end->lbTotal->text(), "45000");
  // Part-way through the damage figure: counting, not yet there.
  engine.runFrames(3);
  int64_t partial = std::stoll(end->damage->text());
  EXPECT_GT(partial, 0);
  EXPECT_LT(partial, 12345);
  ASSERT_TRUE(finish());
  const char* expected[] = {"12345", "2100", "600", "4321", "777", "0", "1575"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(labels[i]->text(), expected[i]) << "figure " << i;
}

TEST_F(EndgameUIControllerTest, EachFigureTakesAboutTimeRunAndAZeroFigureOneStep) {
  levelID = 3;
  begin();
  int steps = 0;
  // The limit of 400 keeps a stuck tally from looping forever; it then fails the upper bound
  // below. The screen must not report its coins as counted before the first show, or no step would
  // be taken.
  for (int i = 0; i < 400 && !end->coinsCounted(); ++i) {
    if (i == 0) show(3000, 3000, 0, 0, 0, 0, 0, 105);  // damage 3000, five zeros, then 105 coins
    engine.runFrames(1);
    ++steps;
  }
  // Damage and coins about 0.18 s each at 60 frames a second, plus five zeros of a step each.
  EXPECT_GE(steps, 2 * 9 + 5);
  EXPECT_LE(steps, 2 * 14 + 8);
}

TEST_F(EndgameUIControllerTest, AShowDuringARunningTallyDropsTheFirst) {
  levelID = 3;
  begin();
  show(90000, 90000, 0, 0, 0, 0, 0, 3150, true);
  // Five frames stop inside the first damage count, which takes about eleven. Had the first tally
  // gone on, the labels would end on 90000 and 3150.
  engine.runFrames(5);
  show(3000, 3000, 0, 0, 0, 0, 0, 100);
  ASSERT_TRUE(finish());
  EXPECT_EQ(end->damage->text(), "3000");
  EXPECT_EQ(end->coin->text(), "100");
}

TEST_F(EndgameUIControllerTest, AnOwnedLevelOffersReplayAndOneNotOwnedOffersUnlockAndTheVideo) {
  levelID = 0;  // owned from the start
  begin();
  endRun(100);
  EXPECT_FALSE(shown(end->tomenuButton));
  ASSERT_TRUE(finish());
  EXPECT_TRUE(shown(end->tomenuButton));
  EXPECT_TRUE(shown(end->replayButton));
  EXPECT_FALSE(shown(end->buttonUnlock));
  EXPECT_FALSE(shown(end->buttonAdsTryMore));

  // The old level is put away and the new ID and price are set before spawning; the run that
  // follows resets the game itself, as the last one left it in POSTGAME.
  gc->currentLevel->object().setActive(false);
  levelID = 3;
  levelPrice = 500;
  gc->spawnLevel();
  endRun(100);
  // The price is already on its label before the tally ends, while the button that goes with it is
  // checked only afterwards.
  EXPECT_EQ(end->lbLevelPrice->text(), "500");
  ASSERT_TRUE(finish());
  EXPECT_FALSE(shown(end->replayButton));
  EXPECT_TRUE(shown(end->buttonUnlock));
  EXPECT_TRUE(shown(end->buttonAdsTryMore));
}

TEST_F(EndgameUIControllerTest, UnlockingTheLevelNeedsItsPriceAndThenOffersReplay) {
  levelID = 3;
  levelPrice = 500;
  begin();
  player->Coin(0);
  endRun(0);
  ASSERT_TRUE(finish());
  player->Coin(0);
  // Coin with an argument sets the balance instead of adding to it. This clears the coin the empty
  // run earned as a first best and leaves the player one short of the price.
  player->Coin(499);
  end->UnlockLevel();
  EXPECT_EQ(player->Coin(), 499) << "too few coins buy nothing";
  EXPECT_TRUE(shown(end->buttonUnlock));
  player->Coin(500);
  end->UnlockLevel();
  EXPECT_EQ(player->Coin(), 0);
  EXPECT_TRUE(player->hasShopItem("LEVEL3", 3));
  EXPECT_FALSE(shown(end->buttonUnlock));
  EXPECT_TRUE(shown(end->replayButton));
}

TEST_F(EndgameUIControllerTest, DoubleCoinsPaysTheRunsCoinsOnceMoreAndShowsTheDoubledAmount) {
  levelID = 3;
  begin();
  // Without a new best the run pays a plain 100, so the doubling must add exactly 100 more.
  player->setBestScore(3, 1000000);
  int before = player->Coin();
  endRun(3000);
  ASSERT_TRUE(finish());
  EXPECT_EQ(player->Coin(), before + 100);
  ASSERT_TRUE(shown(end->buttonX2));
  EXPECT_EQ(end->coin->text(), "100");
  end->X2Coin();  // off the store build a video counts as watched at once
  EXPECT_EQ(player->Coin(), before + 200);
  EXPECT_EQ(end->coin->text(), "200") << "the card shows the doubled coins earned";
  EXPECT_FALSE(shown(end->buttonX2)) << "the offer goes with its use";
}

TEST_F(EndgameUIControllerTest, TheVideoRetryStartsANewRunOnTheSameLevel) {
  levelID = 3;
  begin();
  gc->startSimulate(0);
  gc->endGame();
  ASSERT_EQ(gc->State(), GAMESTATE::POSTGAME);
  ASSERT_TRUE(finish());
  end->WatchAdTryOnceMore();
  EXPECT_EQ(gc->State(), GAMESTATE::PREGAME_READY);
  EXPECT_EQ(gc->currentLevel->levelID, 3);
}

TEST_F(EndgameUIControllerTest, TheEndScreenShowsTheMissionUnlessItWasDoneFromTheStart) {
  // The mission is described before begin() so that the level is spawned with it.
  levelID = 3;
  mission.missionType = MissionType::Score;
  mission.amount = 5000;
  mission.requireTime = 3;
  mission.unlockType = SHOP_TYPE::VEHICLE;
  mission.unlockSID = 3;
  begin();
  PanelMission* panel = gc->pMission.get();
  ASSERT_TRUE(panel);
  // Hidden by hand, so that finding it active afterwards can only come from the run. The 100
  // points are far below the 5000 asked for, so an unfinished mission is shown too.
  panel->object().setActive(false);
  endRun(100);
  EXPECT_TRUE(panel->object().activeSelf());
  gc->ClickResetSimulate();
  panel->object().setActive(false);
  // Set on the spawned level itself; the same run must now leave the panel hidden.
  gc->currentLevel->specialUnlock.doneFromStart = true;
  endRun(100);
  EXPECT_FALSE(panel->object().activeSelf());
}

}  // namespace
}  // namespace tumble::test
