/*
 * Runs small UI behaviours on real scene objects inside a live engine and checks what they leave
 * behind: scale, caption text, active flags and position. In several tests an object stays
 * inactive while its components are added and their fields filled, then is activated, because that
 * is when its enable code reads those fields. After that the engine is stepped frame by frame, and
 * each expectation holds for the frames run so far. The fixture mutes the log, points the engine
 * at the game's content and puts the time scale back afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/ui/ButtonScaleEff.h"
#include "game/ui/LoadingAnimation.h"
#include "game/ui/SmallPanelBehaviours.h"

namespace tumble::test {
namespace {

struct SmallPanelBehavioursTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    log::setStderr(false);
    engine.resources().setContentRoot(TUMBLE_SOURCE_DIR "/content");
  }
  void TearDown() override {
    // The time scale and the log switch are set through static calls, not on the engine object, so
    // a slow or paused setting left by one test could reach the next.
    Time::setTimeScale(1);
    log::setStderr(true);
  }
};

TEST_F(SmallPanelBehavioursTest, ThePulseGrowsToItsEndShrinksToItsStartAndHandsOverWhenTimeLeavesNormalSpeed) {
  SceneObject& o = SceneObject::create("Button");
  o.setActive(false);
  Animator& animator = o.addComponent<Animator>();
  ButtonScaleEff& pulse = o.addComponent<ButtonScaleEff>();
  pulse.animator = &animator;
  pulse.scaleStartValue = 1.5f;  // the wrong way round: the defaults are used
  pulse.scaleEndValue = 1.2f;
  // Capturing has to begin before the activation below, since the messages about bad settings or a
  // missing controller are written while the object is being enabled.
  LogCapture log;
  o.setActive(true);
  EXPECT_TRUE(log.contains(ButtonScaleEff::kBadSettings));
  EXPECT_EQ(pulse.scaleStartValue, 1.0f);
  EXPECT_EQ(pulse.scaleEndValue, 1.4f);
  EXPECT_FALSE(log.contains(ButtonScaleEff::kMissingController)) << "the content has the controller";
  EXPECT_TRUE(animator.runtimeAnimatorController);
  EXPECT_EQ(animator.updateMode, Animator::UpdateMode::UnscaledTime);
  EXPECT_FALSE(animator.enabled()) << "the code pulses while time runs normally";

  float highest = 0, lowest = 10;
  bool turnedBack = false;
  // The climb of 0.4 in steps of 0.01 takes about 40 frames and the way down as many again, so 120
  // frames hold a full pulse with room to spare.
  for (int frame = 0; frame < 120; ++frame) {
    engine.runFrames(1);
    float x = o.transform().localScale().x;
    if (x > highest) highest = x;
    // The low point is tracked only after the scale has passed 1.3 and dropped. Otherwise the
    // starting scale of 1.0 would count as the lowest value and the shrinking would go unproved.
    if (highest > 1.3f && x < highest) turnedBack = true;
    if (turnedBack) lowest = std::min(lowest, x);
  }
  EXPECT_NEAR(highest, 1.4f, 0.021f) << "one step of 0.01 a frame (0.015 s each) up to the end value";
  EXPECT_NEAR(lowest, 1.0f, 0.021f) << "and back down to the start value";
  EXPECT_EQ(o.transform().localScale().x, o.transform().localScale().y);

  Time::setTimeScale(0.5f);
  engine.runFrames(2);
  EXPECT_TRUE(animator.enabled()) << "slow motion hands the pulse to the controller";
  // Taken before the pause, so any later difference comes from frames run at time scale 0, where
  // only an animator on unscaled time can still move the scale.
  Vec3 held = o.transform().localScale();
  Time::setTimeScale(0);  // paused: the controller runs on real time
  engine.runFrames(10);
  EXPECT_NE(o.transform().localScale().x, held.x);
}

TEST_F(SmallPanelBehavioursTest, AMissingControllerIsLoggedAndThePulseRunsWithoutIt) {
  engine.resources().setContentRoot(TUMBLE_SOURCE_DIR "/tests");  // no controller there
  SceneObject& o = SceneObject::create("Button");
  o.setActive(false);
  Animator& animator = o.addComponent<Animator>();
  o.addComponent<ButtonScaleEff>().animator = &animator;
  LogCapture log;
  o.setActive(true);
  EXPECT_TRUE(log.contains(ButtonScaleEff::kMissingController));
  EXPECT_FALSE(animator.runtimeAnimatorController);
  engine.runFrames(3);
  EXPECT_GT(o.transform().localScale().x, 1.0f);
}

TEST_F(SmallPanelBehavioursTest, TheLoadingCaptionCyclesItsDotsAndStartsAgainEachTimeTheCoverShows) {
  SceneObject& cover = SceneObject::create("Cover");
  cover.setActive(false);  // covers are built hidden
  // The caption hangs under the hidden cover, so showing the cover is what enables it; the test
  // never activates the caption itself.
  Label& text = SceneObject::create("Caption", &cover.transform()).addComponent<Label>();
  LoadingAnimation& dots = text.object().addComponent<LoadingAnimation>();
  dots.loadingText = &text;
  Prefs::shared().setString("lang", "zh");
  cover.setActive(true);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 40; ++frame) {
    // Only changes are recorded, so `seen` holds one entry per caption step, not one per frame.
    // Five entries cover one, two and three dots and the wrap back to one.
    if (seen.empty() || seen.back() != text.text()) seen.push_back(text.text());
    engine.runFrames(1);
  }
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[0], "正在进入场景.");
  EXPECT_EQ(seen[1], "正在进入场景..");
  EXPECT_EQ(seen[2], "正在进入场景...");
  EXPECT_EQ(seen[3], "正在进入场景.");
  cover.setActive(false);
  // The caption stays hidden for longer than a step takes, then must show one dot at once, before
  // a frame has run.
  engine.runFrames(30);
  cover.setActive(true);
  EXPECT_EQ(text.text(), "正在进入场景.") << "shown again, it starts from one dot and runs on";
  engine.runFrames(12);
  EXPECT_EQ(text.text(), "正在进入场景..");
}

TEST_F(SmallPanelBehavioursTest, TheSmallPanelBehavioursShowAndHideTheirObjects) {
  SceneObject& image = SceneObject::create("Image");
  SceneObject& button = SceneObject::create("Button");
  Button_Act& act = SceneObject::create("Act").addComponent<Button_Act>();
  act.button = &button;
  act.image = &image;
  image.setActive(false);
  // The button follows the image's active flag only when a frame runs, so each change of the image
  // needs a frame before the check.
  engine.runFrames(1);
  EXPECT_FALSE(button.activeSelf());
  image.setActive(true);
  engine.runFrames(1);
  EXPECT_TRUE(button.activeSelf());

  SceneObject& panel = SceneObject::create("Panel");
  CanvasScript& canvas = SceneObject::create("Canvas").addComponent<CanvasScript>();
  canvas.objectToActivate = &panel;
  // The panel starts active, so the first call hides it and the second shows it again: the method
  // toggles.
  canvas.ActivateObject();
  EXPECT_FALSE(panel.activeSelf());
  canvas.ActivateObject();
  EXPECT_TRUE(panel.activeSelf());
  ClosePnael& close = SceneObject::create("Close").addComponent<ClosePnael>();
  close.game = &panel;
  close.Close();
  EXPECT_FALSE(panel.activeSelf());

  SceneObject& goesAway = SceneObject::create("Flash");
  goesAway.addComponent<Change_False>();
  engine.runFrames(1);
  EXPECT_FALSE(goesAway.activeSelf());

  SceneObject& again = SceneObject::create("AgainImg");
  again.setActive(false);
  SceneObject& screen = SceneObject::create("EndScreen");
  // Kept inactive until `againImg` is set; from then on the image is shown when the screen is
  // enabled and hidden when it is disabled.
  screen.setActive(false);
  screen.addComponent<AgainScripts>().againImg = &again;
  screen.setActive(true);
  EXPECT_TRUE(again.activeSelf());
  screen.setActive(false);
  EXPECT_FALSE(again.activeSelf());
}

TEST_F(SmallPanelBehavioursTest, AButtonIsPlacedWhereTheCameraSeesItsObject) {
  SceneObject& cam = SceneObject::create("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().size = 10;
  SceneObject& target = SceneObject::create("Thing");
  // The camera stands at x 0, y 0, so these coordinates are also the offsets from the centre of
  // the view: 5 × 36 = 180 and -2 × 36 = -72. The depth of 3 does not enter the result.
  target.transform().setPosition({5, -2, 3});
  SceneObject& root = SceneObject::create("UI");
  root.addComponent<UIRoot>();
  Widget& button = SceneObject::create("Button", &root.transform()).addComponent<Widget>();
  ButtonAutoPosition& place = SceneObject::create("Place").addComponent<ButtonAutoPosition>();
  place.canvasButton = &button;
  place.sceneObject = &target;
  engine.runFrames(1);
  // 10 world units are half the 720-unit design height: 36 units each.
  EXPECT_NEAR(button.transform().localPosition().x, 180, 0.5f);
  EXPECT_NEAR(button.transform().localPosition().y, -72, 0.5f);
}

}  // namespace
}  // namespace tumble::test
