/*
 * Drives value tweens through a real engine, frame by frame, and watches what their setters and
 * completion callbacks receive. A tween is started with tweenValue, shaped through the handle it
 * returns, and first steps on the next frame, so the settings chained on the handle are in place
 * before any value is sent. Frames last 1/60 s, which lets the tests state times as frame counts.
 * The time scale and the current tween service are reached through static calls, so each test
 * builds its own engine first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenService.h"

namespace tumble::test {
namespace {

// Frames of 1/60 s until `done`, up to `limit`; -1 if it never happens.
template <class F>
int framesUntil(Engine& engine, F done, int limit = 1000) {
  // The frame runs before the check, so the smallest result is 1 even if the condition already
  // held.
  for (int frame = 1; frame <= limit; ++frame) {
    engine.runFrames(1);
    if (done()) return frame;
  }
  return -1;
}

TEST(TweenServiceTest, GameTimeTweensFollowTheTimeScaleAndRealTimeOnesDoNot) {
  struct Case {
    double timeScale;
    bool realTime;
    int frames;  // for one second
  };
  // One game second takes 1 / scale real seconds: at 0.5 that is 120 frames. At scale 0 game time
  // stands still and the search gives up with -1, while the real-time tweens need 60 frames at any
  // scale.
  const Case cases[] = {{1, false, 60}, {0.5, false, 120}, {0, false, -1}, {0, true, 60}, {0.25, true, 60}};
  for (const Case& c : cases) {
    Engine engine;
    Time::setTimeScale(c.timeScale);
    float value = -1;
    bool done = false;
    tweenValue(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).setRealTime(c.realTime).onComplete([&] { done = true; });
    EXPECT_EQ(value, -1) << "the first step comes with the next frame";
    EXPECT_EQ(framesUntil(
                  engine, [&] { return done; }, 300),
              c.frames)
        << "scale " << c.timeScale << (c.realTime ? " real time" : " game time");
    // The tween at scale 0 does not finish, so it has no end value to compare.
    if (c.frames > 0) {
      EXPECT_EQ(value, 10) << "the last value is the end value";
    }
  }
}

TEST(TweenServiceTest, ValuesFollowTheEaseOrTheCurve) {
  Engine engine;
  float linear = 0, eased = 0, curved = 0;
  tweenValue(0.0f, 2.0f, 1.0f, [&](float v) { linear = v; });
  tweenValue(0.0f, 2.0f, 1.0f, [&](float v) { eased = v; }).setEase(Ease::InQuad);
  // Back and forth: out to the end by mid-time, then back to the start.
  tweenValue(0.0f, 2.0f, 1.0f, [&](float v) {
    // The curve gives the fraction of the way from start to end, so its 1 at mid-time means the
    // value 2 and its final 0 means the start value again.
    curved = v;
  }).setCurve(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
  engine.runFrames(30);
  EXPECT_NEAR(linear, 1.0f, 1e-4);
  // Halfway through, the quadratic ease gives 0.5² = 0.25, and a quarter of the way from 0 to 2 is
  // 0.5.
  EXPECT_NEAR(eased, 0.5f, 1e-4);
  EXPECT_NEAR(curved, 2.0f, 1e-4);
  engine.runFrames(30);
  EXPECT_NEAR(curved, 0.0f, 1e-4) << "a curve falling to 0 brings the value back to the start";
}

TEST(TweenServiceTest, VectorsAndColoursMoveOnEveryComponent) {
  Engine engine;
  Vec3 pos;
  Vec2 flat;
  Color colour;
  tweenValue(Vec3{0, 0, 0}, Vec3{4, -8, 2}, 1.0f, [&](Vec3 v) { pos = v; });
  tweenValue(Vec2{1, 1}, Vec2{3, 5}, 1.0f, [&](Vec2 v) { flat = v; });
  tweenValue(Color{1, 1, 1, 0}, Color{0, 0.5f, 1, 1}, 1.0f, [&](Color c) { colour = c; });
  // 15 frames are a quarter of the second. Falling components are covered too: y reaches -8 / 4 =
  // -2 and green 1 - 0.5 / 4 = 0.875.
  engine.runFrames(15);
  EXPECT_NEAR(pos.x, 1, 1e-4);
  EXPECT_NEAR(pos.y, -2, 1e-4);
  EXPECT_NEAR(pos.z, 0.5f, 1e-4);
  EXPECT_NEAR(flat.x, 1.5f, 1e-4);
  EXPECT_NEAR(flat.y, 2, 1e-4);
  EXPECT_NEAR(colour.r, 0.75f, 1e-4);
  EXPECT_NEAR(colour.g, 0.875f, 1e-4);
  EXPECT_NEAR(colour.a, 0.25f, 1e-4);
}

TEST(TweenServiceTest, ADelayWaitsInTheTweensOwnTime) {
  Engine engine;
  float game = 0, real = 0;
  tweenValue(0.0f, 1.0f, 0.5f, [&](float v) { game = v; }).setDelay(0.5f);
  tweenValue(0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).setDelay(0.5f).setRealTime();
  // Set after both tweens were made, so the scale has to be read as the frames run and not when a
  // tween starts.
  Time::setTimeScale(0.5);
  engine.runFrames(60);  // half a game second, a whole real one
  EXPECT_NEAR(game, 0, 1e-6) << "the game-time delay has just ended";
  EXPECT_EQ(real, 1);
  // 30 frames at half speed are 0.25 game seconds, half of the 0.5 second tween.
  engine.runFrames(30);
  EXPECT_NEAR(game, 0.5f, 1e-4);
}

TEST(TweenServiceTest, RepeatsRestartOrPingPongAndCountTheirPlays) {
  Engine engine;
  float restart = 0, pingPong = 0;
  int restartDone = 0, pingPongDone = 0;
  // Three plays of 0.5 s end at frame 90, which is the sum of the first three runs of frames
  // below.
  tweenValue(0.0f, 1.0f, 0.5f, [&](float v) { restart = v; }).setLoop(TweenLoop::Restart, 3).onComplete([&] {
    ++restartDone;
  });
  auto forEver = tweenValue(0.0f, 1.0f, 0.5f, [&](float v) { pingPong = v; }).setLoop(TweenLoop::PingPong);
  tweenValue(0.0f, 1.0f, 0.5f, [](float) {}).setLoop(TweenLoop::PingPong, 2).onComplete([&] { ++pingPongDone; });
  engine.runFrames(45);  // one and a half plays
  // Both read 0.5 here for different reasons: the restarting tween is halfway up its second play,
  // the ping-pong one halfway back down.
  EXPECT_NEAR(restart, 0.5f, 1e-4);
  EXPECT_NEAR(pingPong, 0.5f, 1e-4);
  engine.runFrames(15);
  EXPECT_EQ(pingPong, 0) << "the way back ends at the start";
  EXPECT_EQ(pingPongDone, 1) << "there and back are two plays";
  engine.runFrames(30);
  EXPECT_EQ(restartDone, 1);
  EXPECT_EQ(restart, 1);
  engine.runFrames(600);
  EXPECT_EQ(restartDone, 1) << "completion comes once";
  EXPECT_TRUE(TweenService::current().isRunning(forEver.id())) << "a tween without a play count runs for ever";
}

TEST(TweenServiceTest, ATweenEndsSilentlyWithItsOwner) {
  Engine engine;
  auto& panel = SceneObject::create("panel");
  int calls = 0;
  bool completed = false;
  // The setter holds a reference to the panel, so it must not run once the panel is gone. Setting
  // the owner ties the tween's life to it.
  tweenValue(0.0f, 1.0f, 1.0f,
             [&](float v) {
               panel.transform().setLocalScale({v, v, v});
               ++calls;
             })
      .setOwner(panel)
      .onComplete([&] { completed = true; });
  engine.runFrames(10);
  EXPECT_EQ(calls, 10);
  destroy(panel);
  engine.runFrames(100);
  EXPECT_EQ(calls, 10) << "no call reaches a deleted object";
  // Ending with the owner is not completion, so code that waits on onComplete gets no call in this
  // case.
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenService::current().runningCount(), 0u);
}

TEST(TweenServiceTest, CallbacksMayCancelAndStartTweens) {
  Engine engine;
  auto& tweens = TweenService::current();
  std::vector<std::string> log;
  // Declared before the tween so that the setter can capture it by reference. The id is assigned
  // before the first frame, and therefore before the setter reads it.
  TweenId self = 0;
  self = tweenValue(0.0f, 1.0f, 1.0f, [&](float v) {
           // 27/60 is 0.45 and 28/60 about 0.467, so the 28th call cancels. That call still runs
           // to its end and logs its "a".
           if (v > 0.46f) tweens.cancel(self);
           log.push_back("a");
         }).id();
  // With no duration the tween sends its value and completes within its first frame.
  tweenValue(0.0f, 1.0f, 0.0f, [&](float) { log.push_back("b"); }).onComplete([&] {
    log.push_back("b done");
    tweenValue(0.0f, 1.0f, 0.0f, [&](float) { log.push_back("c"); });
  });
  engine.runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b done"})) << "a tween made in a callback waits a frame";
  engine.runFrames(1);
  EXPECT_EQ(log.back(), "c");
  engine.runFrames(60);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a"), 28) << "cancelled by its own setter at 28/60";
  EXPECT_FALSE(tweens.isRunning(self));

  bool ran = false;
  auto h = tweenValue(0.0f, 1.0f, 1.0f, [&](float) { ran = true; });
  tweens.cancel(h.id());
  // The handle outlives the tween, so calls on it after the cancel must be harmless and must not
  // bring the tween back.
  h.setDelay(1).onComplete([] {});  // a handle of an ended tween does nothing
  engine.runFrames(120);
  EXPECT_FALSE(ran);
}

TEST(TweenServiceTest, AFrameLongerThanAPassEndsEachPassOnItsEndValue) {
  Engine engine;
  std::vector<float> seen;
  tweenValue(0.0f, 1.0f, 0.1f, [&](float v) { seen.push_back(v); }).setLoop(TweenLoop::PingPong, 3);
  // The passes last 0.1 s: the first ends on 1, the second on 0, and the remaining 0.05 s puts the
  // third halfway up. Skipping straight to the final time would lose the two end values.
  engine.tick(0.25);  // two and a half passes in one frame
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], 1);
  EXPECT_EQ(seen[1], 0);
  EXPECT_NEAR(seen[2], 0.5f, 1e-4);
}

}  // namespace
}  // namespace tumble::test
