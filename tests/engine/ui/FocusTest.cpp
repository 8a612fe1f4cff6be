// The keyboard's and the pad's focus: where Tab and the arrows take it among the buttons a tap
// could reach, how it is held to a modal panel, how Space presses the focused button, and how a
// scroll view brings a focused button into view.
#include <deque>

#include "UIFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFocus.h"

namespace tumble::testing {
namespace {

struct FocusTest : UIFixture {
  /// A button at `at` counting its clicks.
  Button& button(const std::string& name, Vec2 at, Transform* parent = nullptr, Vec2 size = {160, 60}) {
    auto& b = box(name, at, size, parent).object().addComponent<Button>();
    int& n = clicks[name];
    b.onClick.add([&n] { ++n; });
    return b;
  }
  void press(const char* key, bool shift = false) {
    if (shift) input().simulateKey(SDLK_LSHIFT, true);
    input().simulateKey(Input::keyCode(key), true);
    engine->runFrames(1);
    input().simulateKey(Input::keyCode(key), false);
    if (shift) input().simulateKey(SDLK_LSHIFT, false);
    engine->runFrames(1);
  }
  std::string focused() {
    SceneObject* f = system().focused();
    return f ? f->name() : "(none)";
  }
  std::map<std::string, int> clicks;
};

// A menu of two rows and a button alone at the bottom; its middle button is the one nearest the
// screen's middle.
struct MenuFocusTest : FocusTest {
  void SetUp() override {
    FocusTest::SetUp();
    button("TopLeft", {-300, 200});
    button("TopRight", {300, 205});  // a few units off its row still counts in it
    button("Middle", {0, 20});
    button("Left", {-300, 0});
    button("Bottom", {250, -250});
    engine->runFrames(1);
  }
};

TEST_F(MenuFocusTest, TheFirstKeyShowsTheFocusOnTheMiddleChoiceAndTabWalksRowsFromTheTop) {
  EXPECT_EQ(focused(), "(none)") << "hidden until a key asks for it";
  press("Tab");
  EXPECT_EQ(focused(), "Middle") << "the first key shows the focus without moving it";
  std::vector<std::string> walked;
  for (int i = 0; i < 5; ++i) {
    press("Tab");
    walked.push_back(focused());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"Bottom", "TopLeft", "TopRight", "Left", "Middle"}));
  press("Tab", true);
  EXPECT_EQ(focused(), "Left") << "Shift+Tab walks back";
}

TEST_F(MenuFocusTest, ArrowsGoToTheNearestButtonThatWayAndStayAtTheEdge) {
  press("Down");
  ASSERT_EQ(focused(), "Middle");
  struct Step {
    const char* key;
    const char* to;
  };
  for (Step s : {Step{"Left", "Left"}, Step{"Up", "TopLeft"}, Step{"Up", "TopLeft"}, Step{"Right", "TopRight"},
                 Step{"Down", "Bottom"}, Step{"Down", "Bottom"}, Step{"Left", "Middle"}}) {
    press(s.key);
    EXPECT_EQ(focused(), s.to) << s.key;
  }
}

TEST_F(MenuFocusTest, SpaceOrEnterPressesTheFocusedButtonAsATapAndThePointerHidesTheFocus) {
  press("Right");
  press("Return");
  EXPECT_EQ(clicks["Middle"], 1);
  input().simulateKey(SDLK_SPACE, true);
  engine->runFrames(3);
  EXPECT_EQ(clicks["Middle"], 1) << "held: pressed, not yet clicked";
  input().simulateKey(SDLK_SPACE, false);
  engine->runFrames(1);
  EXPECT_EQ(clicks["Middle"], 2);
  tap({-300, 0});
  EXPECT_EQ(clicks["Left"], 1);
  EXPECT_EQ(focused(), "(none)") << "a press of the pointer hides the focus";
}

TEST(FocusOrder, NearestInDirectionWeighsAStepAcrossTwiceAStepAlong) {
  auto at = [](float x, float y) { return FocusTarget{nullptr, SDL_FRect{x - 10, y - 10, 20, 20}}; };
  std::vector<FocusTarget> t{at(100, 100), at(200, 100), at(160, 170), at(100, 300)};
  for (size_t i = 0; i < t.size(); ++i) t[i].object = reinterpret_cast<SceneObject*>(i + 1);
  EXPECT_EQ(nearestInDirection(t, t[0], {1, 0}), 1u) << "straight ahead beats nearer but across";
  EXPECT_EQ(nearestInDirection(t, t[0], {0, 1}), 2u) << "70 down and 60 across: 190, against 200";
  EXPECT_EQ(nearestInDirection(t, t[0], {-1, 0}), std::nullopt) << "nothing that way";
  EXPECT_EQ(nearestInDirection(t, t[1], {-1, 0}), 0u);
  t.push_back(at(300, 95));
  t.back().object = reinterpret_cast<SceneObject*>(9);
  EXPECT_EQ(nearestInDirection(t, t[0], {0, -1}), std::nullopt) << "5 pixels higher is the same row, not above";
}

// Buttons the player could not tap take no focus: hidden, disabled, not interactable, covered by
// a dimmer; and while a modal is open only its own buttons do, the dimmer or not.
TEST_F(FocusTest, OnlyButtonsATapCouldReachTakeTheFocusAndAModalHoldsIt) {
  button("Play", {0, 0});
  button("Shop", {300, 0}).interactable = false;
  button("Hidden", {-300, 0}).object().setActive(false);
  button("Off", {0, -200}).setColliderEnabled(false);
  engine->runFrames(1);
  press("Tab");
  ASSERT_EQ(focused(), "Play");
  press("Tab");
  EXPECT_EQ(focused(), "Play") << "the only button the player can use";

  // A modal without a dimmer: the scope alone keeps the focus in it.
  auto& modal = SceneObject::create("Modal", &ui());
  button("Yes", {-100, 150}, &modal.transform());
  button("No", {100, 150}, &modal.transform());
  system().focusScope = [&modal] { return &modal; };
  engine->runFrames(1);
  EXPECT_EQ(focused(), "Yes") << "opening the modal moved the focus into it";
  std::set<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    press(i % 2 ? "Down" : "Tab");
    seen.insert(focused());
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Yes", "No"}));
  modal.setActive(false);
  system().focusScope = nullptr;
  engine->runFrames(1);
  EXPECT_EQ(focused(), "Play") << "closed, the focus goes back to the screen beneath";
}

TEST_F(FocusTest, AShortcutKeepsItsKeyUntilTheFocusShowsAndASpaceNothingTakesShowsIt) {
  Button& launch = button("Launch", {400, -250});
  launch.object().addComponent<KeyShortcut>().key = "Space";
  button("Props", {-400, -250});
  engine->runFrames(1);
  press("Space");
  EXPECT_EQ(clicks["Launch"], 1) << "no focus shown: Space is the launch key";
  EXPECT_EQ(focused(), "(none)");
  press("Left");
  press("Left");
  ASSERT_EQ(focused(), "Props");
  press("Space");
  EXPECT_EQ(clicks["Props"], 1) << "the focused button takes Space";
  EXPECT_EQ(clicks["Launch"], 1);

  launch.object().setActive(false);
  tap({0, 300});
  ASSERT_EQ(focused(), "(none)");
  press("Space");
  EXPECT_EQ(focused(), "Props") << "a Space that no shortcut takes shows the focus";
  EXPECT_EQ(clicks["Props"], 1) << "and presses nothing yet";
}

TEST_F(FocusTest, AButtonScrolledOutOfItsViewTakesTheFocusAndTheViewBringsItIn) {
  auto& clip = SceneObject::create("List", &ui());
  auto& region = clip.addComponent<Panel>();
  region.size = {400, 200};
  region.clipping = true;
  clip.addComponent<UICollider>();
  clip.addComponent<ScrollView>();
  std::vector<Button*> items;
  for (int i = 0; i < 6; ++i)
    items.push_back(&button("Item" + std::to_string(i), {0, 60 - 70.0f * i}, &clip.transform(), {300, 50}));
  engine->runFrames(1);
  auto tappable = [&](Button& b) {
    Vec2 at = b.getComponent<Widget>()->toRoot().apply({0, 0});
    return system().hitTest(screen(at)) == &b.object();
  };
  ASSERT_FALSE(tappable(*items[5])) << "below the view to begin with";
  press("Down");
  for (int i = 0; i < 6; ++i) press("Down");
  EXPECT_EQ(focused(), "Item5") << "reached though it began outside the view";
  engine->runFrames(1);
  EXPECT_TRUE(tappable(*items[5])) << "the view scrolled to show it";
  press("Return");
  EXPECT_EQ(clicks["Item5"], 1);
}

}  // namespace
}  // namespace tumble::testing
