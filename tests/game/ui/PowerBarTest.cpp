/*
 * Checks the power bar that swings while a jump is charged, and the launch it ends in.
 * JumpButton::JumpState starts the charge on the first call and launches on the second, handing
 * the bar's value to the controller. The bar's prepare() and simulating() mark the start of a run
 * and its launch, and time the reset button in between runs. Here the parts are wired by hand,
 * without a scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "game/run/GameController.h"
#include "game/ui/JumpButton.h"
#include "game/ui/PowerBar.h"

namespace tumble::test {
namespace {

// The controller, recording the power of every launch it is handed.
struct LaunchRecorder : GameController {
  std::vector<float> launches;
  void startSimulate(float amount) override {
    // Recorded first and then passed on, so the state still changes to SIMULATING as in the game.
    launches.push_back(amount);
    GameController::startSimulate(amount);
  }
};

struct PowerBarTest : ::testing::Test {
  Engine engine;
  LaunchRecorder* gc = nullptr;
  PowerBar* bar = nullptr;
  JumpButton* jump = nullptr;
  SceneObject* resetButton = nullptr;
  void SetUp() override {
    log::setStderr(false);
    gc = &SceneObject::create("GameController").addComponent<LaunchRecorder>();
    SceneObject& ui = SceneObject::create("Bar");
    bar = &ui.addComponent<PowerBar>();
    bar->gc = gc;
    auto& sprite = SceneObject::create("Fill", &ui.transform()).addComponent<UISprite>();
    sprite.type = SpriteType::Filled;
    bar->imageSprite = &sprite;
    resetButton = &SceneObject::create("Reset", &ui.transform());
    bar->reset = resetButton;
    jump = &SceneObject::create("Jump").addComponent<JumpButton>();
    jump->powerBar = bar;
    engine.runFrames(1);
  }
  void TearDown() override { log::setStderr(true); }
};

TEST_F(PowerBarTest, TheFirstFrameOfTheFirstChargeLeavesZeroAndTurnsToFilling) {
  jump->JumpState();
  engine.runFrames(1);
  EXPECT_EQ(bar->Value(), 0.0f);
  // The first frame only sets the direction. The value moves from the second frame on, by 1.8 a
  // second, which is 0.03 in a frame.
  EXPECT_EQ(bar->side, 1);
  engine.runFrames(1);
  EXPECT_NEAR(bar->Value(), 1.8f / 60, 1e-5);
}

TEST_F(PowerBarTest, TheValueSwingsWithinZeroAndOneWithAPeriodOfAboutOnePointOneSeconds) {
  jump->JumpState();
  std::vector<int> turnsToFilling;
  int lastSide = 0;
  for (int frame = 0; frame < 600; ++frame) {
    engine.runFrames(1);
    ASSERT_GE(bar->Value(), 0.0f);
    ASSERT_LE(bar->Value(), 1.0f);
    // Counts a turn only from emptying to filling. `lastSide` starts at 0, so the beginning of the
    // charge is not taken for one.
    if (bar->side == 1 && lastSide == -1) turnsToFilling.push_back(frame);
    lastSide = bar->side;
  }
  ASSERT_GE(turnsToFilling.size(), 3u);
  // Turns mark the ends of periods, so n of them span n - 1. At 1.8 a second, up and down takes 2
  // / 1.8, about 1.11 s.
  double period = (turnsToFilling.back() - turnsToFilling.front()) / 60.0 / (turnsToFilling.size() - 1);
  EXPECT_NEAR(period, 1.1, 0.05);
}

TEST_F(PowerBarTest, AReleaseInTheFirstFrameLaunchesWithPowerZero) {
  jump->JumpState();
  engine.runFrames(1);  // the first frame of the charge leaves the bar at 0
  jump->JumpState();
  // Comparing the whole list also proves that the two presses gave one launch, not two.
  EXPECT_EQ(gc->launches, std::vector<float>{0.0f});
  EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);
  EXPECT_FALSE(bar->down);
  EXPECT_FALSE(jump->state);
}

TEST_F(PowerBarTest, TheResetButtonShowsTenGameSecondsAfterTheLaunchUnlessARestartComesFirst) {
  bar->prepare();
  EXPECT_FALSE(resetButton->activeSelf());
  bar->simulating();
  Time::setTimeScale(0.5);
  // 1140 frames are 19 real seconds and 9.5 game seconds. The 62 frames below bring it to about
  // 10.02.
  engine.runFrames(60 * 19);
  EXPECT_FALSE(resetButton->activeSelf()) << "ten game seconds are twenty real ones at half speed";
  engine.runFrames(62);
  EXPECT_TRUE(resetButton->activeSelf());
  Time::setTimeScale(1);
  bar->prepare();
  bar->simulating();
  engine.runFrames(300);
  // Comes five seconds after the launch and has to cancel the pending button. The 600 frames after
  // it run well past the ten seconds.
  bar->prepare();  // a restart
  engine.runFrames(600);
  EXPECT_FALSE(resetButton->activeSelf());
}

}  // namespace
}  // namespace tumble::test
