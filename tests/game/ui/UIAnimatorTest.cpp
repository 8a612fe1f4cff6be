/*
 * Steps UIAnimator through a bare engine and checks its four kinds of motion: scaling panels,
 * sliding its own object, turning a list of objects and spinning about the vertical axis. Tests
 * fill in the animator's fields, start a motion, run a counted number of frames (kFps of them make
 * one second) and read the transforms, the active states and the end callbacks. Several set the
 * time scale to zero to prove that the motion follows real time. The flags animState, isAnimating
 * and rotateSwitch_Auto link the motions: they decide the direction, block overlapping calls and
 * keep the endless turn going.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/UIAnimator.h"
#include "tests/TestClock.h"

namespace tumble::test {
namespace {


struct UIAnimatorTest : ::testing::Test {
  Engine engine;
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }

  /// An animator on its own object, its fields set before its creation steps run (as a scene's are).
  UIAnimator& animator(const std::function<void(UIAnimator&)>& setUp = {}) {
    // Creation steps are held back until endCreation, which matters for fields such as openGift
    // that act as soon as the animator is enabled.
    engine.beginCreation();
    SceneObject& o = SceneObject::create("Animator");
    UIAnimator& a = o.addComponent<UIAnimator>();
    if (setUp) setUp(a);
    engine.endCreation();
    return a;
  }
  // Reading x is enough because these tests scale objects evenly on all axes.
  static float scaleOf(const SceneObject& o) { return o.transform().localScale().x; }
  static float turnOf(const SceneObject& o) { return o.transform().localEulerAngles().z; }
};

TEST_F(UIAnimatorTest, OpenScaleTakesASecondOfRealTimeWhileGameTimeIsFrozen) {
  SceneObject& panel = SceneObject::create("Panel");
  panel.setActive(false);
  UIAnimator& a = animator([&](UIAnimator& x) { x.StartGames = {&panel}; });
  Time::setTimeScale(0);

  int ended = 0;
  a.Scale([&] { ++ended; });
  EXPECT_TRUE(panel.activeSelf()) << "a closed panel is shown before it grows";
  // No frame has run yet, so the call itself must apply the curve's first value.
  EXPECT_FLOAT_EQ(scaleOf(panel), a.scaleCurve.evaluate(0));

  engine.runFrames(kFps / 2);
  EXPECT_FLOAT_EQ(scaleOf(panel), a.scaleCurve.evaluate(0.5f)) << "the scale follows the curve over real time";
  // Brings the total to kFps - 3 frames, just short of a second; the four frames that follow take
  // it to kFps + 1, so the end is pinned to a narrow window.
  engine.runFrames(kFps / 2 - 3);
  EXPECT_EQ(ended, 0);
  engine.runFrames(4);
  EXPECT_EQ(ended, 1) << "the action runs once, just after one second";
  EXPECT_FLOAT_EQ(scaleOf(panel), 1);
  EXPECT_DOUBLE_EQ(engine.time().time, 0) << "no game time passed";

  // Twice the speed, half the time.
  a.animationSpeed = 2;
  a.Scale([&] { ++ended; });
  engine.runFrames(kFps / 2 + 1);
  EXPECT_EQ(ended, 2);
}

TEST_F(UIAnimatorTest, ScaleBackRunsItsActionThenHidesEveryObject) {
  SceneObject& first = SceneObject::create("First");
  SceneObject& second = SceneObject::create("Second");
  second.setActive(false);
  UIAnimator& a = animator([&](UIAnimator& x) { x.StartGames = {&first, &second}; });

  int ended = 0;
  bool shownWhenTheActionRan = false;
  a.ScaleBack([&] {
    // The action runs once per object, and only the first run is sampled. The object must still be
    // active there, which shows that hiding comes after the action.
    if (++ended == 1) shownWhenTheActionRan = first.activeSelf();  // the first object ends first
  });
  EXPECT_TRUE(second.activeSelf()) << "each object is shown while it shrinks";
  engine.runFrames(kFps + 2);
  EXPECT_EQ(ended, 2) << "the action runs at the end of each object";
  EXPECT_TRUE(shownWhenTheActionRan);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  EXPECT_FLOAT_EQ(scaleOf(first), a.scaleCurve_back.evaluate(1));
}

TEST_F(UIAnimatorTest, APanelClosedAndReopenedAtOnceEndsOpen) {
  SceneObject& panel = SceneObject::create("Panel");
  UIAnimator& a = animator([&](UIAnimator& x) { x.StartGames = {&panel}; });
  int closed = 0;
  a.ScaleBack([&] { ++closed; });
  // Ten frames leave the close part-way, so the open that follows has a running animation to take
  // over. The two seconds after it would be long enough for either to finish.
  engine.runFrames(10);
  a.Scale();
  engine.runFrames(2 * kFps);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FLOAT_EQ(scaleOf(panel), 1);
  EXPECT_EQ(closed, 0) << "the close that was taken over never finishes";
}

TEST_F(UIAnimatorTest, ScaleLoopFollowsAnimStateAndNoScaleStartsDuringASlide) {
  SceneObject& panel = SceneObject::create("Panel");
  SceneObject& target = SceneObject::create("Target");
  target.transform().setLocalPosition({100, 0, 0});
  UIAnimator& a = animator([&](UIAnimator& x) {
    x.StartGames = {&panel};
    x.targetTransform = &target;
  });
  engine.runFrames(1);

  // ScaleLoop reads the flag to pick a direction, so setting it by hand is enough to ask for a
  // close.
  a.animState = false;
  a.ScaleLoop();
  engine.runFrames(kFps + 2);
  EXPECT_FALSE(panel.activeSelf()) << "animState false closes";

  a.Move();
  // An arbitrary size that a running scale would overwrite. The panel was hidden by the close
  // above, so the checks below can tell showing it apart from scaling it.
  panel.transform().setLocalScale({0.3f, 0.3f, 0.3f});
  a.Scale();
  engine.runFrames(5);
  EXPECT_TRUE(panel.activeSelf()) << "still shown";
  EXPECT_FLOAT_EQ(scaleOf(panel), 0.3f) << "but not scaled while the slide runs";
}

TEST_F(UIAnimatorTest, ASlideIgnoresMovesWhileItRunsAndFlipsAnimStateOnlyAtItsEnd) {
  SceneObject& target = SceneObject::create("Target");
  target.transform().setLocalPosition({200, -50, 0});
  UIAnimator& a = animator([&](UIAnimator& x) {
    x.targetTransform = &target;
    // For a slide this field is a duration, while for a scale it is a rate: 0.5 gives a
    // half-second slide, but 2 makes a scale take half a second.
    x.animationSpeed = 0.5f;  // the slide's seconds
  });
  a.transform().setLocalPosition({10, 20, 0});
  // The first frame records the current position as the slide's home, so the position has to be
  // set before it. The slide back at the end of this test returns to (10, 20, 0).
  engine.runFrames(1);
  EXPECT_EQ(a.originalPosition, Vec3(10, 20, 0));
  Time::setTimeScale(0);

  int ended = 0;
  a.Move([&] { ++ended; });
  EXPECT_TRUE(a.isAnimating);
  // A quarter of a second is half of this slide, so x must lie strictly between 10 and 200.
  engine.runFrames(kFps / 4);
  Vec3 halfway = a.transform().localPosition();
  EXPECT_GT(halfway.x, 10);
  EXPECT_LT(halfway.x, 200);
  a.Move([&] { ADD_FAILURE() << "a slide called during a slide never runs"; });
  a.MoveBack([&] { ADD_FAILURE() << "a slide called during a slide never runs"; });
  EXPECT_TRUE(a.animState) << "flips only at the end";

  engine.runFrames(kFps / 4 + 1);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(a.isAnimating);
  EXPECT_FALSE(a.animState);
  EXPECT_EQ(a.transform().localPosition(), Vec3(200, -50, 0));

  // The back curve falls from 1 to 0: the same tween brings it home.
  a.MoveLoop();
  engine.runFrames(kFps / 2 + 1);
  EXPECT_TRUE(a.animState);
  EXPECT_EQ(a.transform().localPosition(), Vec3(10, 20, 0));
}

TEST_F(UIAnimatorTest, OpenMoveLoopSlidesOutAndBackForEver) {
  SceneObject& target = SceneObject::create("Target");
  target.transform().setLocalPosition({0, 40, 0});
  UIAnimator& a = animator([&](UIAnimator& x) {
    x.targetTransform = &target;
    x.animationSpeed = 0.25f;
    x.openMoveLoop = true;
  });
  int flips = 0;
  bool last = a.animState;
  // Both start at the opposite extreme, so each limit counts only if the slide really reaches it.
  float highest = 0, lowest = 40;
  for (int i = 0; i < 2 * kFps; ++i) {
    engine.runFrames(1);
    if (a.animState != last) ++flips, last = a.animState;
    highest = std::max(highest, a.transform().localPosition().y);
    lowest = std::min(lowest, a.transform().localPosition().y);
  }
  // 2 s / 0.25 s gives eight slides; asking for six leaves room for frames lost between one slide
  // and the next.
  EXPECT_GE(flips, 6) << "two seconds hold about eight quarter-second slides";
  EXPECT_FLOAT_EQ(highest, 40);
  EXPECT_FLOAT_EQ(lowest, 0);
}

// targetTransform is left unset, so Move must return without raising isAnimating; if the flag
// stayed up, it would block later slides.
TEST_F(UIAnimatorTest, ASlideWithNoDestinationDoesNothing) {
  UIAnimator& a = animator();
  engine.runFrames(1);
  a.Move([] { ADD_FAILURE() << "nowhere to slide to"; });
  EXPECT_FALSE(a.isAnimating);
  engine.runFrames(kFps * 2);
  EXPECT_TRUE(a.animState);
}

TEST_F(UIAnimatorTest, OneTurnFollowsItsCurveAroundTheScreenAxis) {
  SceneObject& wheel = SceneObject::create("Wheel");
  UIAnimator& a = animator([&](UIAnimator& x) { x.RotateGames = {&wheel}; });
  Time::setTimeScale(0);
  int ended = 0;
  a.Rotate([&] { ++ended; });
  engine.runFrames(kFps / 4);
  // A quarter of the one-second turn is 90 degrees; on the way back the same time leaves 360 - 90
  // = 270.
  EXPECT_NEAR(turnOf(wheel), 90, 0.5f);
  EXPECT_NEAR(wheel.transform().localEulerAngles().x, 0, 1e-3f);
  engine.runFrames(kFps * 3 / 4 + 1);
  EXPECT_EQ(ended, 1);

  a.RotateBack();  // from a full turn down to none
  engine.runFrames(kFps / 4);
  EXPECT_NEAR(turnOf(wheel), 270, 0.5f);
}

// The endless turn repeats while rotateSwitch_Auto holds; only its first turn carries the gift
// swap, so clearing the switch later stops the turning with the closed gift still shown.
TEST_F(UIAnimatorTest, ClearingTheEndlessTurnStopsItAtTheEndOfThatTurnAndSwapsOnlyInTheFirst) {
  struct Case {
    int clearedInTurn;  // 1-based
    bool swapped;
  };
  for (Case c : {Case{1, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.clearedInTurn);
    SceneObject& box = SceneObject::create("Box");
    SceneObject& closed = SceneObject::create("Closed", &box.transform());
    SceneObject& opened = SceneObject::create("Opened", &box.transform());
    // The pictures start the wrong way round and the switch is cleared below, so the checks after
    // endCreation prove that enabling set all three.
    closed.setActive(false);
    opened.setActive(true);
    engine.beginCreation();
    UIAnimator& a = SceneObject::create("Animator").addComponent<UIAnimator>();
    a.RotateGames = {&box};
    a.openGift = true;
    a.gifts = {Ref<SceneObject>(&closed), Ref<SceneObject>(&opened)};
    a.animTime = 0.5f;
    a.rotateSwitch_Auto = false;
    engine.endCreation();
    EXPECT_TRUE(a.rotateSwitch_Auto) << "enabling an open-gift animator starts the endless turn";
    EXPECT_TRUE(closed.activeSelf());
    EXPECT_FALSE(opened.activeSelf());

    // Stops in the middle of the chosen turn, each lasting half a second: for turn 3 that is two
    // whole turns plus a quarter of a second. The switch is then cleared while the turn still has
    // a quarter of a second to go.
    engine.runFrames((c.clearedInTurn - 1) * kFps / 2 + kFps / 4);
    a.rotateSwitch_Auto = false;
    engine.runFrames(kFps / 4 + 1);
    float stoppedAt = turnOf(box);
    engine.runFrames(kFps);
    EXPECT_FLOAT_EQ(turnOf(box), stoppedAt) << "no further turn starts";
    EXPECT_NEAR(stoppedAt, 180, 1) << "the turn ran to its end (half the curve)";
    EXPECT_EQ(closed.activeSelf(), !c.swapped);
    EXPECT_EQ(opened.activeSelf(), c.swapped);
  }
}

TEST_F(UIAnimatorTest, DisablingStopsWhatRunsAndEnablingAGiftAnimatorStartsAfresh) {
  SceneObject& panel = SceneObject::create("Panel");
  SceneObject& closed = SceneObject::create("Closed");
  SceneObject& opened = SceneObject::create("Opened");
  UIAnimator& a = animator([&](UIAnimator& x) {
    x.StartGames = {&panel};
    x.RotateGames = {&closed};
    x.openGift = true;
    x.gifts = {Ref<SceneObject>(&closed), Ref<SceneObject>(&opened)};
  });
  a.Scale([] { ADD_FAILURE() << "stopped before its end"; });
  engine.runFrames(kFps / 3);
  // Cleared so that finding it true after the object is enabled again shows that enabling set it.
  a.rotateSwitch_Auto = false;
  a.object().setActive(false);
  float scaleThen = scaleOf(panel);
  engine.runFrames(2 * kFps);
  EXPECT_FLOAT_EQ(scaleOf(panel), scaleThen);
  EXPECT_TRUE(closed.activeSelf()) << "the stopped turn never swapped the pictures";

  // Puts the pictures in the swapped state by hand, which enabling must undo.
  opened.setActive(true);
  closed.setActive(false);
  a.object().setActive(true);
  EXPECT_TRUE(a.rotateSwitch_Auto);
  EXPECT_TRUE(closed.activeSelf());
  EXPECT_FALSE(opened.activeSelf());
}

TEST_F(UIAnimatorTest, TheSpinTurnsAboutTheVerticalAxisInRealTimeWhileItsGameExists) {
  UIAnimator& a = animator();
  SceneObject* game = &SceneObject::create("Game");
  Time::setTimeScale(0);
  a.StartRotation(game);
  engine.runFrames(kFps);
  Vec3 side = a.transform().localRotation() * Vec3::right();
  // Turning the right vector by an angle about the vertical axis gives (cos, 0, -sin), so z is
  // negated to recover the angle: at 45 degrees, x is about 0.707 and z about -0.707.
  EXPECT_NEAR(std::atan2(-side.z, side.x) * kRad2Deg, 45, 0.5f) << "45 degrees in a second of real time";

  destroy(*game);
  // One frame lets the animator meet the destroyed game before the rotation is recorded.
  engine.runFrames(1);
  Quat then = a.transform().localRotation();
  engine.runFrames(kFps);
  // Comparing w is enough: another second of spin would take it from about 0.92 (45 degrees) to
  // 0.71 (90 degrees).
  EXPECT_EQ(a.transform().localRotation().w, then.w) << "no spin once its game is gone";

  a.StartRotation(&SceneObject::create("Another"));
  a.StopRotation(a.Game.get());
  then = a.transform().localRotation();
  engine.runFrames(kFps);
  EXPECT_EQ(a.transform().localRotation().w, then.w);
}

}  // namespace
}  // namespace tumble::test
