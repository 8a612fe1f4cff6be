// UI tweens: their timing in game time and in real time, delays, the three styles, playing in
// reverse, resetting to the beginning, curves, and the finished listeners.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITweens.h"

namespace tumble {
namespace {

// 1/50 s frames with a 1/50 s step: a one-second tween takes exactly 50 frames.
class Tweens : public ::testing::Test {
 protected:
  // Must stay declared before the object, since members are initialised in order and the object is
  // created in this engine's scene.
  Engine engine{EngineConfig{0.02, {}}};
  SceneObject& obj = SceneObject::create("Thing");
  // The tween is added enabled, and the tests set its ends and options before the first frame
  // runs. Anything set later would miss the first steps.
  template <class T>
  T& tween(float duration) {
    auto& t = obj.addComponent<T>();
    t.duration = duration;
    return t;
  }
};

TEST_F(Tweens, AOnceTweenReachesItsEndAfterItsDurationThenStopsAndSaysSo) {
  auto& t = tween<TweenPosition>(1);
  t.from = {0, 0, 0};
  t.to = {100, 0, 0};
  int finished = 0;
  t.onFinished.add([&] { ++finished; });
  engine.runFrames(25);
  EXPECT_NEAR(obj.transform().localPosition().x, 50, 1e-3);
  // Frame 49, one short of the end: the listener must not be called early.
  engine.runFrames(24);
  EXPECT_EQ(finished, 0);
  engine.runFrames(1);
  EXPECT_NEAR(obj.transform().localPosition().x, 100, 1e-3);
  EXPECT_EQ(finished, 1);
  // A finished tween switches itself off, which is why the ten further frames bring no second
  // call.
  EXPECT_FALSE(t.enabled());
  engine.runFrames(10);
  EXPECT_EQ(finished, 1);
}

TEST_F(Tweens, GameTimeTweensStandStillAtTimeScaleZeroAndRealTimeOnesRunOn) {
  auto& game = tween<TweenScale>(1);
  game.from = {0, 0, 0};
  game.to = {1, 1, 1};
  auto& otherObj = SceneObject::create("Other");
  auto& real = otherObj.addComponent<TweenAlpha>();
  // Added after the tween on purpose or not, the order matters here: the tween has to find its
  // sprite even though the sprite was not there when the tween was added.
  otherObj.addComponent<UISprite>();
  real.duration = 1;
  real.from = 0;
  real.to = 1;
  real.ignoreTimeScale = true;
  Time::setTimeScale(0);
  engine.runFrames(25);
  EXPECT_FLOAT_EQ(game.tweenFactor(), 0);
  EXPECT_NEAR(real.tweenFactor(), 0.5f, 1e-4);
  EXPECT_NEAR(otherObj.getComponent<UISprite>()->alpha(), 0.5f, 1e-4);
  // In slow motion game time runs at its pace.
  Time::setTimeScale(0.5);
  // 50 frames at half speed add 0.5 s of game time. The real-time tween has had 75 frames by now
  // and stays at its end.
  engine.runFrames(50);
  EXPECT_NEAR(game.tweenFactor(), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(real.tweenFactor(), 1);
}

TEST_F(Tweens, TheDelayCountsFromEachPlay) {
  auto& t = tween<TweenRotation>(1);
  t.to = {0, 0, 90};
  t.delay = 0.5f;
  // The first 25 frames use up the 0.5 s delay, and the next 25 cover half of the one second
  // tween.
  engine.runFrames(25);
  EXPECT_NEAR(t.tweenFactor(), 0, 1e-5);
  engine.runFrames(25);
  EXPECT_NEAR(t.tweenFactor(), 0.5f, 1e-4);
  EXPECT_NEAR(obj.transform().localEulerAngles().z, 45, 1e-3);
  t.resetToBeginning();
  t.playForward();
  // One frame less than the delay lasts, so the factor must still be exactly 0.
  engine.runFrames(24);
  EXPECT_FLOAT_EQ(t.tweenFactor(), 0);  // waiting out the delay again
}

TEST_F(Tweens, LoopStartsOverAndPingPongTurnsBackAtEachEnd) {
  auto& loop = tween<TweenPosition>(1);
  loop.to = {10, 0, 0};
  loop.style = UITweenStyle::Loop;
  auto& otherObj = SceneObject::create("Other");
  auto& pp = otherObj.addComponent<TweenPosition>();
  pp.to = {10, 0, 0};
  pp.style = UITweenStyle::PingPong;
  int finished = 0;
  loop.onFinished.add([&] { ++finished; });
  pp.onFinished.add([&] { ++finished; });
  engine.runFrames(60);  // 1.2 s
  EXPECT_NEAR(loop.tweenFactor(), 0.2f, 1e-4);
  // 0.2 s into the way back, so the factor is 1 - 0.2.
  EXPECT_NEAR(pp.tweenFactor(), 0.8f, 1e-4);
  EXPECT_FALSE(pp.playingForward());
  // 160 frames in all. A full ping-pong cycle takes 2 s, so 3.2 s falls at the same point as 1.2
  // s, again on the way back.
  engine.runFrames(100);  // 3.2 s
  EXPECT_NEAR(loop.tweenFactor(), 0.2f, 1e-4);
  EXPECT_NEAR(pp.tweenFactor(), 0.8f, 1e-4);
  EXPECT_TRUE(pp.enabled());
  // The repeating styles pass several ends in this time without calling the finished listeners.
  EXPECT_EQ(finished, 0);
}

TEST_F(Tweens, PlayingInReverseRunsBackToTheStartAndResetGoesToTheBeginningOfTheDirection) {
  auto& t = tween<TweenPosition>(1);
  t.to = {100, 0, 0};
  engine.runFrames(50);
  EXPECT_FLOAT_EQ(t.tweenFactor(), 1);
  int finished = 0;
  // Added after the forward run has ended, so the count covers the reverse run alone.
  t.onFinished.add([&] { ++finished; });
  // The tween had stopped at its end, so this call also has to set it running again.
  t.playReverse();
  engine.runFrames(10);
  EXPECT_NEAR(obj.transform().localPosition().x, 80, 1e-3);
  engine.runFrames(40);
  EXPECT_NEAR(obj.transform().localPosition().x, 0, 1e-3);
  EXPECT_EQ(finished, 1);
  t.resetToBeginning();  // reverse: its beginning is the far end
  EXPECT_NEAR(obj.transform().localPosition().x, 100, 1e-3);
  // Called first for the direction: the reset that follows then goes to the near end, not the far
  // one.
  t.playForward();
  t.resetToBeginning();
  EXPECT_NEAR(obj.transform().localPosition().x, 0, 1e-3);
}

// A pulse (a ping-pong scale) reset while on its way back, then switched off, rests at its start,
// not grown: the way it was played decides where its beginning is, not the way it moves just then.
TEST_F(Tweens, APingPongResetOnItsWayBackGoesToTheStartOfTheWayItWasPlayed) {
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse);
    SceneObject& label = SceneObject::create("Label");
    auto& pulse = label.addComponent<TweenScale>();
    pulse.duration = 0.2f;
    pulse.from = {1, 1, 1};
    pulse.to = {1.35f, 1.35f, 1};
    pulse.style = UITweenStyle::PingPong;
    if (reverse) {
      pulse.sample(1);
      pulse.playReverse();
    }
    engine.runFrames(13);  // 0.26 s: past the far end, on the way back
    ASSERT_EQ(pulse.playingForward(), reverse);
    pulse.resetToBeginning();
    pulse.setEnabled(false);
    engine.runFrames(5);
    EXPECT_NEAR(label.transform().localScale().x, reverse ? 1.35f : 1, 1e-4);
    EXPECT_EQ(pulse.playingForward(), !reverse) << "played again, it goes its played way";
  }
}

TEST_F(Tweens, ACurveOrAnEaseShapesTheAmountApplied) {
  auto& t = tween<TweenPosition>(1);
  t.to = {100, 0, 0};
  t.ease = Ease::InQuad;
  engine.runFrames(25);
  EXPECT_NEAR(obj.transform().localPosition().x, 25, 1e-3);
  t.curve = [](float f) { return f < 0.5f ? 0.0f : 1.2f; };  // a curve may overshoot
  // Applies the amount at once, with no frame in between. The curve returns 1.2 here and the
  // position goes to 120, so the result is not held to the range 0 to 1.
  t.sample(0.75f);
  EXPECT_NEAR(obj.transform().localPosition().x, 120, 1e-3);
  // With no curve set the ease shapes the amount again: OutQuad at 0.5 gives 0.75.
  t.curve = nullptr;
  t.ease = Ease::OutQuad;  // the tween module's eases, the one set of the engine
  t.sample(0.5f);
  EXPECT_NEAR(obj.transform().localPosition().x, 75, 1e-3);
}

TEST_F(Tweens, ATweenAddedDisabledWaitsUntilPlayed) {
  auto& t = tween<TweenScale>(0.5f);
  // Switched off before any frame has run, so the tween has had no chance to move the object.
  t.setEnabled(false);
  t.from = {1, 1, 1};
  t.to = {2, 2, 2};
  // Longer than the 25 frames the tween needs, so one that ran despite being disabled would show
  // up as a scale of 2.
  engine.runFrames(30);
  EXPECT_EQ(obj.transform().localScale(), Vec3(1, 1, 1));
  t.playForward();
  engine.runFrames(25);
  EXPECT_NEAR(obj.transform().localScale().x, 2, 1e-4);
}

}  // namespace
}  // namespace tumble
