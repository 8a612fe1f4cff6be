// A key bound to a widget taps it as the pointer would, and only where a tap would reach it.
#include <deque>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"

namespace tumble::testing {
namespace {

struct KeyShortcutTest : UIFixture {
  int& bind(UISprite& widget, const char* key) {
    widget.object().addComponent<KeyShortcut>().key = key;
    auto& b = widget.object().addComponent<Button>();
    int& clicks = counts.emplace_back(0);
    b.onClick.add([&clicks] { ++clicks; });
    return clicks;
  }
  void press(const char* key) {
    input().simulateKey(Input::keyCode(key), true);
    engine->runFrames(1);
    input().simulateKey(Input::keyCode(key), false);
    engine->runFrames(1);
  }
  std::deque<int> counts;
};

TEST_F(KeyShortcutTest, TheKeyTapsItsWidgetOncePerPressAndOtherKeysDoNothing) {
  int& launch = bind(box("Launch", {400, -250}, {180, 80}), "Space");
  engine->runFrames(1);
  press("Space");
  EXPECT_EQ(launch, 1);
  press("Return");
  EXPECT_EQ(launch, 1);
  input().simulateKey(Input::keyCode("Space"), true);
  engine->runFrames(5);
  EXPECT_EQ(launch, 1) << "held down: pressed, not yet tapped";
  input().simulateKey(Input::keyCode("Space"), false);
  engine->runFrames(1);
  EXPECT_EQ(launch, 2) << "let go: the tap";
}

// The pause button and the pause panel's resume button both answer Escape: the panel on top takes
// it; a dimmer over a button blocks its key as it blocks a tap; a hidden button takes no key.
TEST_F(KeyShortcutTest, OnlyTheTopMostTappableWidgetBoundToTheKeyTakesIt) {
  int& pause = bind(box("Pause", {580, 300}, {80, 80}), "Escape");
  auto& panel = box("PausePanel", {0, 0}, {1280, 720});
  int& resume = bind(box("Resume", {0, 0}, {200, 80}, &panel.transform()), "Escape");
  engine->runFrames(1);
  press("Escape");
  EXPECT_EQ(resume, 1);
  EXPECT_EQ(pause, 0) << "covered by the panel's dimmer";

  panel.object().setActive(false);
  press("Escape");
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(resume, 1) << "hidden with its panel";
}

}  // namespace
}  // namespace tumble::testing
