/*
 * Checks that slow motion changes the time scale and the physics step together, and that both come
 * back when the spell ends, on a restart or after a pause. The first fixture joins a time manager
 * to a controller and records the pitch values its event carries, so a test can tell a silent
 * slowdown from an announced one. A second fixture adds a trigger zone under a level, whose spell
 * is counted in real seconds and so has to give way to the pause and the restart. Scale and step
 * are global state read through Time, and the tests move them on by running frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameTimeManager.h"
#include "game/fx/SlowTimeOnHit.h"
#include "game/levels/Level.h"
#include "game/run/GameController.h"

namespace tumble::test {
namespace {

struct GameTimeManagerTest : ::testing::Test {
  Engine engine;
  GameController* gc = nullptr;
  GameTimeManager* tm = nullptr;
  std::vector<float> pitches;
  void SetUp() override {
    log::setStderr(false);
    tm = &SceneObject::create("Time").addComponent<GameTimeManager>();
    gc = &SceneObject::create("GameController").addComponent<GameController>();
    tm->run = gc;
    tm->OnGameTimeChange.add([this](float p) { pitches.push_back(p); });
    // One frame lets the new components start before a test calls them.
    engine.runFrames(1);
  }
  void TearDown() override { log::setStderr(true); }
  // Game seconds until the spell ends.
  double slowSecondsLeft() {
    // Runs frames until the scale is back at 1 and gives up after 6000, so a spell that never ends
    // fails a test instead of hanging it. Callers ignore the result and compare the engine's clock
    // before and after.
    for (int frame = 0; frame < 6000; ++frame) {
      if (Time::timeScale() == 1.0f) return 0;
      engine.runFrames(1);
    }
    return -1;
  }
};

TEST_F(GameTimeManagerTest, NormalTimeIsScaleOneAtASixtiethStep) {
  tm->normalTime();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60);
}

TEST_F(GameTimeManagerTest, SlowMotionHalvesScaleAndStepAndASecondCallRestartsTheSpell) {
  gc->startSimulate(1);
  tm->slowTime(0.5f);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 120);
  double start = engine.time().time;
  engine.runFrames(24);  // 0.2 s of game time at half speed
  tm->slowTime(0.5f);
  double second = engine.time().time;
  // The first call came 0.2 s earlier, so a restarted spell ends 0.2 + 0.5 = 0.7 s after `start`.
  // Had the first call's end still counted, the scale would be back at 1 after 0.5 s.
  slowSecondsLeft();
  EXPECT_NEAR(engine.time().time - second, 0.5, 0.02) << "the spell lasts 0.5 s from the second call";
  EXPECT_NEAR(engine.time().time - start, 0.7, 0.03);
  // One 0.75 for each call and a single 1, so the replaced spell raises no end event of its own.
  EXPECT_EQ(pitches, (std::vector<float>{0.75f, 0.75f, 1.0f})) << "events carry 0.75, then 1 at the end";
}

TEST_F(GameTimeManagerTest, OutsideTheRunTimeSlowsButNoEventIsRaised) {
  gc->State(GAMESTATE::POSTGAME);
  tm->slowTime(0.5f);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  // Running to the end matters: the return to normal speed must stay silent too, not just the
  // slowdown.
  slowSecondsLeft();
  EXPECT_TRUE(pitches.empty());
}

TEST_F(GameTimeManagerTest, ANewRunOrAResumeDuringSlowMotionPlaysAtNormalSpeedAtOnce) {
  gc->startSimulate(1);
  tm->slowTime(0.5f);
  gc->ClickResetSimulate();
  // Read without running a frame, so the reset itself has to restore the scale.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  gc->startSimulate(1);
  tm->slowTime(0.5f);
  gc->pauseGame();
  engine.runFrames(120);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  gc->resumeGame();
  // Resuming gives 1, not the 0.5 that was in force when the pause began.
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(gc->State(), GAMESTATE::SIMULATING);
  engine.runFrames(120);  // the old spell's end changes nothing visible
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(SlowTimeOnHitTest, TheFirstEntryActsOnceAndFortyRealSecondsLaterTheSceneRunsNormally) {
  Engine engine;
  SceneObject& zone = SceneObject::create("Zone");
  zone.addComponent<BoxCollider>(Vec3{4, 4, 4}).setTrigger(true);
  auto& slow = zone.addComponent<SlowTimeOnHit>();
  // Both balls fly at 20 units per second, one unit apart, so the second reaches the zone after
  // the first has already set off the spell.
  for (float x : {-3.0f, -4.0f}) {
    SceneObject& ball = SceneObject::create("Ball");
    ball.transform().setPosition({x, 0, 0});
    ball.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    BodyDef def;
    def.useGravity = false;
    auto& body = ball.addComponent<Rigidbody>(def);
    body.setVelocity(Vec3{20, 0, 0});
  }
  engine.runFrames(30);
  EXPECT_TRUE(slow.slowing);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.002f);
  // The entry fell within the first 30 frames, so these 2400 frames of a sixtieth each carry the
  // clock past 40 real seconds from it. No controller is linked to this zone, and the step returns
  // to 0.02, not to the gameplay scene's 1/60.
  engine.runFrames(60 * 40);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

// A slow zone with a body that flies into it, and a level the controller resets on a restart.
struct SlowZoneTest : GameTimeManagerTest {
  SlowTimeOnHit* zone = nullptr;
  void SetUp() override {
    GameTimeManagerTest::SetUp();
    SceneObject& level = SceneObject::create("Level");
    gc->currentLevel = &level.addComponent<Level>();
    // The zone hangs under the level so that the controller's reset of the level reaches it.
    SceneObject& z = SceneObject::create("Zone", &level.transform());
    z.addComponent<BoxCollider>(Vec3{4, 4, 4}).setTrigger(true);
    zone = &z.addComponent<SlowTimeOnHit>();
    zone->run = gc;
  }
  // The zone must be armed before the call: with `slowing` already true the loop runs no frame and
  // the check after it passes without any entry. A failed ASSERT leaves just this helper, and the
  // calling test runs on.
  void throwBall() {
    SceneObject& ball = SceneObject::create("Ball");
    ball.transform().setPosition({-3, 0, 0});
    ball.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    BodyDef def;
    def.useGravity = false;
    ball.addComponent<Rigidbody>(def).setVelocity(Vec3{20, 0, 0});
    for (int i = 0; i < 600 && !zone->slowing; ++i) engine.runFrames(1);
    ASSERT_TRUE(zone->slowing);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.1f);
    // With the ball gone, the next throw is a fresh entry by a new body.
    destroy(ball);
  }
};

TEST_F(SlowZoneTest, TheSpellEndsThroughTheTimeManagerAndNeverBehindThePausePanel) {
  gc->startSimulate(1);
  throwBall();
  gc->pauseGame();
  engine.runFrames(60 * 45);  // past the 40 real seconds
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stays paused";
  EXPECT_EQ(gc->State(), GAMESTATE::PAUSE);
  gc->resumeGame();
  engine.runFrames(1);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60) << "the gameplay scene's own step, not 0.02";

  // Without a pause the spell ends after its 40 real seconds, at the scene's normal step too.
  gc->ClickResetSimulate();
  gc->startSimulate(1);
  throwBall();
  engine.runFrames(60 * 41);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60);
}

TEST_F(SlowZoneTest, ARestartEndsTheSpellAndArmsTheZoneAgain) {
  gc->startSimulate(1);
  throwBall();
  gc->ClickResetSimulate();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 60);
  // Also makes the last throw meaningful, since it can only prove a new entry if the flag was
  // cleared here.
  EXPECT_FALSE(zone->slowing) << "armed for the next run";
  engine.runFrames(60 * 41);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the old spell set nothing when its time ran out";
  gc->startSimulate(1);
  throwBall();  // the next run's entry acts again
}

}  // namespace
}  // namespace tumble::test
