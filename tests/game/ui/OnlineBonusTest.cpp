// The online bonus on a clock of the test's own: the countdown, "ready" with its pulse once, the
// panel and its payments, and the wait that starts again after each.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/host/GOAD.h"
#include "game/ui/OnlineBonusController.h"
#include "game/ui/OnlineBonusUI.h"

namespace tumble::test {
namespace {

// The controller, the button and its panel are built by hand, with two times running side by side:
// `clock`, which the bonus reads and the test sets, and the engine's frames, which play the pulse.
struct OnlineBonusTest : ::testing::Test {
  double clock = 0;
  Engine engine;
  PlayerPersistentData* data = nullptr;
  OnlineBonusController* bonus = nullptr;
  OnlineBonusUI* ui = nullptr;
  SceneObject* panel = nullptr;
  TweenScale* pulse = nullptr;
  int pulses = 0;

  void SetUp() override {
    log::setStderr(false);
    Prefs::shared().deleteAll();
    // The lambda reads this fixture's own `clock` through `this`, so TearDown has to take it out
    // again before the fixture is gone.
    OnlineBonusController::setClock([this] { return clock; });
    SceneObject::create("Constant").addComponent<Constant>();
    SceneObject::create("GOAD").addComponent<GOAD>();
    data = &SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    Prefs::shared().setInt("Coin", 100);
    // The wait counts from the clock at the controller's creation, so this value has to be set
    // before the next line. With 300 s to wait, the bonus falls due at 300.25.
    clock = 0.25;  // the application started a moment ago
    bonus = &SceneObject::create("OnlineBonusController").addComponent<OnlineBonusController>();

    panel = &SceneObject::create("PanelOnlineBonus");
    panel->setActive(false);
    SceneObject& button = SceneObject::create("OnlineBonusButton");
    ui = &button.addComponent<OnlineBonusUI>();
    ui->panelOnlineBonus = panel;
    auto label = [&](const char* name) { return &SceneObject::create(name, &panel->transform()).addComponent<Label>(); };
    ui->lbTitle = label("Title");
    ui->lbAmount = label("Amount");
    ui->lbGet = label("Get");
    ui->lbClaim = label("Claim");
    ui->lbClaimTwo = label("ClaimTwo");
    SceneObject& time = SceneObject::create("Time", &button.transform());
    ui->lbTime = &time.addComponent<Label>();
    pulse = &time.addComponent<TweenScale>();
    pulse->from = {1, 1, 1};
    pulse->to = {1.3f, 1.3f, 1};
    pulse->duration = 0.2f;
    pulse->ignoreTimeScale = true;
    // Switched off until the countdown ends, so that `pulses` counts what the bonus starts and not
    // a pulse that plays by itself at creation.
    pulse->setEnabled(false);
    pulse->onFinished.add([this] { ++pulses; });
    ui->tween = pulse;
    // Leaves 0.1 s of the wait gone when a test begins, which the sums in the tests build on:
    // 299.9 s left reads as 04:59.
    wait(0.1);  // the menu's first frames
  }
  void TearDown() override {
    OnlineBonusController::setClock(nullptr);
    log::setStderr(true);
  }
  /// Real time goes on by `seconds` while the menu runs a few frames.
  void wait(double seconds) {
    // The clock jumps first and the frames follow, so all twelve frames see the new time. They
    // give the label and the pulse their updates but add nothing to the bonus's wait.
    clock += seconds;
    engine.runFrames(12);
  }
  std::string shown() const { return ui->lbTime->text(); }
};

TEST_F(OnlineBonusTest, TheCountdownRunsFrom0459AndTurnsReadyWithOnePulseAt300Seconds) {
  EXPECT_EQ(shown(), "04:59") << "the fraction of a second gone is cut off";
  wait(60);
  EXPECT_EQ(shown(), "03:59");
  // 298.6 s are gone by now, and the 1.4 s left are cut to 00:01. The next 1.5 s carry the wait to
  // 300.1 s, just past its end.
  wait(238.5);
  EXPECT_EQ(shown(), "00:01");
  EXPECT_EQ(pulses, 0);
  wait(1.5);
  EXPECT_EQ(shown(), selectedLangpack().text("bonusready"));
  EXPECT_TRUE(bonus->ready());
  // Two more waits in the ready state give a pulse started again by mistake the frames to finish
  // and be counted.
  wait(30);
  wait(30);
  EXPECT_EQ(pulses, 1) << "the pulse plays once, when the countdown ends";
  // 360.1 s have gone by, yet the time left stops at zero and does not go negative.
  EXPECT_DOUBLE_EQ(bonus->GetTimeLeft(), 0.0);
}

TEST_F(OnlineBonusTest, ThePanelOpensOnlyOnceTheBonusIsReady) {
  LogCapture log;
  ui->OpenPanelOnlineBonus();
  EXPECT_FALSE(panel->activeSelf());
  // With the 0.1 s from SetUp this makes 299.6 s of the 300. The 0.5 s below brings it to 300.1.
  wait(299.5);
  ui->OpenPanelOnlineBonus();
  EXPECT_FALSE(panel->activeSelf()) << "0.4 s short";
  wait(0.5);
  ui->OpenPanelOnlineBonus();
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_TRUE(log.contains("changeState111"));
  EXPECT_EQ(ui->lbAmount->text(), selectedLangpack().text("youwillget") + std::to_string(bonus->nextReward));
  EXPECT_EQ(ui->lbTitle->text(), selectedLangpack().text("onlinereward"));
  EXPECT_EQ(ui->lbClaimTwo->text(), selectedLangpack().text("collectx2"));
  EXPECT_GE(bonus->nextReward, 1000);
  EXPECT_LE(bonus->nextReward, 4999);
}

TEST_F(OnlineBonusTest, TakingTheBonusPaysThroughTheCoinPropertyAndStartsTheWaitAgain) {
  std::vector<int> events;
  data->OnCoinChange.add([&](int balance) { events.push_back(balance); });
  wait(300);
  // Frames without clock time: they let the 0.2 s pulse play to its end before it is counted.
  engine.runFrames(30);
  EXPECT_EQ(pulses, 1);
  ui->OpenPanelOnlineBonus();
  // Read before the bonus is taken, so the sums below do not depend on what taking it does to
  // `nextReward`.
  int amount = bonus->nextReward;
  ui->TakeReward();
  EXPECT_EQ(Prefs::shared().getInt("Coin", 0), 100 + amount);
  // One event for one payment, and it carries the new balance, not the amount added.
  EXPECT_EQ(events, (std::vector<int>{100 + amount}));
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(pulse->enabled());
  // The new wait counts from the moment of taking: 0.5 s later 299.5 s are left, so 04:59 again.
  // Adding 299.6 s below makes 300.1.
  wait(0.5);
  EXPECT_EQ(shown(), "04:59");
  ui->OpenPanelOnlineBonus();
  EXPECT_FALSE(panel->activeSelf()) << "nothing until another 300 s";
  wait(299.6);
  ui->OpenPanelOnlineBonus();
  EXPECT_TRUE(panel->activeSelf());
  wait(1);
  engine.runFrames(30);
  EXPECT_EQ(pulses, 2) << "a new countdown pulses again when it ends";
}

// The menu's pulse goes back and forth while the bonus waits to be taken. Taken while the pulse
// shrinks back, the countdown starts again at its own size, not grown for the next five minutes.
TEST_F(OnlineBonusTest, TakenMidPulseTheCountdownIsBackToItsSize) {
  pulse->style = UITweenStyle::PingPong;
  wait(300);
  // Steps one frame at a time to stop right after the turn, while the label is still large. The
  // limit of 600 makes a pulse that never turns fail the test and not hang it.
  for (int frames = 0; pulse->playingForward() && frames < 600; ++frames) engine.runFrames(1);
  ASSERT_FALSE(pulse->playingForward()) << "on its way back";
  ASSERT_GT(ui->lbTime->transform().localScale().x, 1.05f);
  ui->OpenPanelOnlineBonus();
  ui->TakeReward();
  // Four minutes stay inside the new 300 s wait, so no new pulse can change the scale while it is
  // checked.
  for (int minute = 0; minute < 4; ++minute) {
    wait(60);
    EXPECT_FLOAT_EQ(ui->lbTime->transform().localScale().x, 1) << shown();
  }
}

TEST_F(OnlineBonusTest, TheVideoOptionPaysTwiceTheBonusOnce) {
  wait(300);
  ui->OpenPanelOnlineBonus();
  int amount = bonus->nextReward;
  ui->TakeRewardx2();
  EXPECT_EQ(Prefs::shared().getInt("Coin", 0), 100 + 2 * amount);
  // The second call finds the bonus already taken and must leave the coins as they are.
  ui->TakeReward();
  EXPECT_EQ(Prefs::shared().getInt("Coin", 0), 100 + 2 * amount) << "the bonus is paid once";
}

TEST_F(OnlineBonusTest, OneControllerLivesThroughSceneLoads) {
  engine.scenes().registerScene("next", [](Scene&) {
    // The next scene brings a controller of its own, as happens when a scene is entered again. The
    // one already there has to win.
    SceneObject::create("OnlineBonusController").addComponent<OnlineBonusController>();
  });
  double started = bonus->lastTimeGetReward;
  // Moved away from the start at 0.25, so a wait begun anew by the load would show up as a
  // different `lastTimeGetReward`.
  clock = 100;
  engine.scenes().load("next");
  engine.runFrames(2);
  EXPECT_EQ(OnlineBonusController::instance(), bonus);
  EXPECT_EQ(engine.scenes().findObjectsOfType<OnlineBonusController>().size(), 1u);
  EXPECT_DOUBLE_EQ(bonus->lastTimeGetReward, started) << "the wait goes on across scenes";
}

}  // namespace
}  // namespace tumble::test
