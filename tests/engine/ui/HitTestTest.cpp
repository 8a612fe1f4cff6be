// Where taps go: the top-most enabled collider under the pointer, inside its panels' clips; a tap
// on nothing goes to the game screen's handler; a drag takes the pointer from a click.
#include "UIFixture.h"
#include "engine/render/Shape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace tumble::testing {
namespace {

using HitTest = UIFixture;

// Positions are design units from the middle of the screen with y up; screen() turns them into the
// pixels hitTest takes. Back spans x -100 to 100 and Front 0 to 100, so 60 lies on both, -60 on
// Back alone and 300 on neither.
TEST_F(HitTest, TheTopMostWidgetUnderThePointerIsHit) {
  auto& back = box("Back", {0, 0}, {200, 200});
  auto& front = box("Front", {50, 0}, {100, 100});
  engine->runFrames(1);
  EXPECT_EQ(system().hitTest(screen({60, 0})), &front.object());  // later sibling on top
  EXPECT_EQ(system().hitTest(screen({-60, 0})), &back.object());
  EXPECT_EQ(system().hitTest(screen({300, 0})), nullptr);
  // No frame runs between this change and the next query: hitTest must read the depth as it
  // stands, not an order kept from the last frame.
  back.depth = 1;  // depth orders siblings before the tree order does
  EXPECT_EQ(system().hitTest(screen({60, 0})), &back.object());
}

// Decoration is created last and covers the same 50 by 50 square as Child, so it would win on
// order alone; made without a collider, it must be passed over. Switching Child off then uncovers
// Parent at once, with no frame in between.
TEST_F(HitTest, ChildrenAreOverTheirParentAndInactiveOrColliderlessObjectsTakeNoTaps) {
  auto& parent = box("Parent", {0, 0}, {200, 200});
  auto& child = box("Child", {0, 0}, {50, 50}, &parent.transform());
  auto& decoration = box("Decoration", {0, 0}, {50, 50}, nullptr, false);
  engine->runFrames(1);
  EXPECT_EQ(system().hitTest(screen({0, 0})), &child.object());
  child.object().setActive(false);
  EXPECT_EQ(system().hitTest(screen({0, 0})), &parent.object());
  (void)decoration;
}

TEST_F(HitTest, ADisabledColliderLetsTheTapThroughToWhatIsBelow) {
  auto& below = box("Below", {0, 0}, {200, 200});
  auto& above = box("Above", {0, 0}, {100, 100});
  auto& b = above.object().addComponent<Button>();
  int clicks = 0;
  b.onClick.add([&] { ++clicks; });
  engine->runFrames(1);
  tap({0, 0});
  EXPECT_EQ(clicks, 1);
  // The first tap proved that the button works, so a count still at 1 after the second can only
  // come from the collider being off.
  b.setColliderEnabled(false);
  EXPECT_FALSE(b.isEnabled());
  EXPECT_EQ(system().hitTest(screen({0, 0})), &below.object());
  tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

// Both handlers get screen pixels, not design units. The tap on the button must reach neither of
// them, which is why one press is counted after two taps.
TEST_F(HitTest, ATapOnNoWidgetGoesToTheGameScreenHandler) {
  box("Button", {0, 0}, {100, 100});
  std::vector<Vec2> taps, presses;
  system().screenTapped.add([&](Vec2 p) { taps.push_back(p); });
  system().screenPressed.add([&](Vec2 p) { presses.push_back(p); });
  engine->runFrames(1);
  tap({0, 0});
  EXPECT_TRUE(taps.empty());
  tap({400, 200});
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], screen({400, 200}));
  EXPECT_EQ(presses.size(), 1u);
  // A drag over the screen is no tap.
  input().simulatePointerDown(screen({400, 200}));
  engine->runFrames(1);
  // The pointer travels 100 units between press and release, both over empty screen, so only the
  // distance keeps this from counting as a second tap.
  input().simulatePointerMove(screen({300, 200}));
  engine->runFrames(1);
  input().simulatePointerUp(screen({300, 200}));
  engine->runFrames(1);
  EXPECT_EQ(taps.size(), 1u);
}

// Wide spans x -150 to 150 but its panel shows only -50 to 50: 120 is on the widget yet clipped
// away. With the clip moved by 100 the region is 50 to 150, so 120 hits and -40, still on the
// widget, does not.
TEST_F(HitTest, NothingIsHitOutsideItsPanelsClipRegion) {
  auto& panelObj = SceneObject::create("Panel", &ui());
  auto& panel = panelObj.addComponent<Panel>();
  panel.size = {100, 100};
  panel.clipping = true;
  auto& inside = box("Wide", {0, 0}, {300, 50}, &panelObj.transform());
  engine->runFrames(1);
  EXPECT_EQ(system().hitTest(screen({40, 0})), &inside.object());
  EXPECT_EQ(system().hitTest(screen({120, 0})), nullptr);
  panel.clipOffset = {100, 0};  // the region moves right over the same content
  EXPECT_EQ(system().hitTest(screen({120, 0})), &inside.object());
  EXPECT_EQ(system().hitTest(screen({-40, 0})), nullptr);
}

TEST_F(HitTest, ReleasingOffTheButtonOrDraggingAScrollViewCancelsTheClick) {
  auto& viewObj = SceneObject::create("View", &ui());
  auto& panel = viewObj.addComponent<Panel>();
  panel.size = {400, 200};
  panel.clipping = true;
  viewObj.addComponent<UICollider>();
  auto& scroll = viewObj.addComponent<ScrollView>();
  auto& item = box("Item", {0, 50}, {100, 60}, &viewObj.transform());
  auto& b = item.object().addComponent<Button>();
  int clicks = 0;
  b.onClick.add([&] { ++clicks; });
  engine->runFrames(1);
  // The region's top is y 100 and the item is 60 tall, so its centre moves from 50 to 70. Every
  // press below relies on this position.
  scroll.resetPosition();  // the item's top at the region's top: the item is centred at y 70
  Vec2 at{0, 70};
  // Press on the item and release away from it: no click.
  input().simulatePointerDown(screen(at));
  engine->runFrames(1);
  EXPECT_TRUE(b.isPressed());
  // This point is still inside the view's region but off the item, which spans x -50 to 50 and y
  // 40 to 100.
  input().simulatePointerUp(screen({170, -80}));
  engine->runFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(b.isPressed());
  // Press, drag past the threshold and come back: the scroll view took the pointer.
  input().simulatePointerDown(screen(at));
  engine->runFrames(1);
  // A move of 30 units is enough for the scroll view to take over. The button loses its press at
  // that moment, so coming back to the starting point before release cannot revive the click.
  input().simulatePointerMove(screen({0, 40}));
  engine->runFrames(1);
  EXPECT_FALSE(b.isPressed());
  EXPECT_TRUE(scroll.isDragging());
  input().simulatePointerUp(screen(at));
  engine->runFrames(1);
  EXPECT_EQ(clicks, 0);
  // Without this wait the item could still be away from y 70 and the next press might miss it.
  engine->runFrames(60);  // the content springs back to the top
  // A small wobble stays a tap.
  input().simulatePointerDown(screen(at));
  engine->runFrames(1);
  // Only 3 units across and 2 down: under the drag threshold, so the button keeps the pointer and
  // the click counts.
  input().simulatePointerMove(screen({3, 68}));
  engine->runFrames(1);
  input().simulatePointerUp(screen({3, 68}));
  engine->runFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, ButtonsShowTheirPressedAndDisabledLooksOverTheWidgetsColour) {
  auto& s = box("Button", {0, 0}, {100, 100});
  s.color = Color(1, 0.5f, 0, 1);
  auto& b = s.object().addComponent<Button>();
  b.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
  b.disabledColor = Color(0.2f, 0.2f, 0.2f, 1);
  engine->runFrames(1);
  EXPECT_EQ(s.color, Color(1, 0.5f, 0, 1));
  input().simulatePointerDown(screen({0, 0}));
  engine->runFrames(1);
  EXPECT_EQ(s.color, Color(0.5f, 0.25f, 0, 1));
  input().simulatePointerUp(screen({0, 0}));
  engine->runFrames(1);
  EXPECT_EQ(s.color, Color(1, 0.5f, 0, 1));
  b.setColliderEnabled(false);
  engine->runFrames(1);
  EXPECT_EQ(s.color, Color(0.2f, 0.1f, 0, 1));
}

// Clearing interactable leaves the collider in place, so the button is still what the pointer
// hits; it just raises no click. The button underneath counts its own clicks to show that the tap
// is not handed on.
TEST_F(HitTest, AButtonOutOfUseStillTakesTheTapSoNothingBelowGetsIt) {
  auto& below = box("Below", {0, 0}, {200, 200});
  auto& under = below.object().addComponent<Button>();
  auto& above = box("Above", {0, 0}, {100, 100});
  auto& b = above.object().addComponent<Button>();
  int clicks = 0, underClicks = 0;
  b.onClick.add([&] { ++clicks; });
  under.onClick.add([&] { ++underClicks; });
  b.interactable = false;
  engine->runFrames(1);
  EXPECT_EQ(above.color, b.disabledColor) << "it looks out of use";
  tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(underClicks, 0) << "unlike a disabled collider, the tap stops here";
  b.interactable = true;
  tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, AButtonSwapsItsSpriteOnlyForTheLooksThatNameOne) {
  ShapeDef shape;
  shape.width = shape.height = 8;
  for (const char* name : {"a", "b", "down"}) engine->service<Renderer>().sprites().define(name, shape);
  auto& s = box("Button", {0, 0}, {100, 100});
  s.setSprite("a");
  auto& plain = s.object().addComponent<Button>();
  // This frame lets the button run while the picture is "a"; a button that remembered it and put
  // it back would undo the change to "b" below.
  engine->runFrames(1);
  s.setSprite("b");  // the game's own change, as a switch or a price button makes
  tap({0, 0});
  EXPECT_EQ(s.spriteName(), "b") << "a button without look sprites leaves the picture be";

  auto& t = box("Pressed", {200, 0}, {100, 100});
  t.setSprite("a");
  auto& pressing = t.object().addComponent<Button>();
  pressing.pressedSprite = "down";
  engine->runFrames(1);
  // Changed after the button has already run with "a", so what returns on release must be the
  // sprite found at the press, not the one the button started with.
  t.setSprite("b");
  input().simulatePointerDown(screen({200, 0}));
  engine->runFrames(1);
  EXPECT_EQ(t.spriteName(), "down");
  input().simulatePointerUp(screen({200, 0}));
  engine->runFrames(1);
  EXPECT_EQ(t.spriteName(), "b") << "the sprite it swapped away comes back";
  // Naming a normal sprite gives the resting look a picture of its own, so the button now replaces
  // "b" without any press.
  pressing.normalSprite = "a";
  engine->runFrames(1);
  EXPECT_EQ(t.spriteName(), "a") << "a named normal sprite is kept";
  (void)plain;
}

// Below reaches 200 units each way and Popup 100, so (150, 150) is on Below alone from the start.
// The transforms change with no frame between, so hitTest must use their current values.
TEST_F(HitTest, AWidgetScaledToNothingOrTurnedEdgeOnTakesNoTaps) {
  auto& below = box("Below", {0, 0}, {400, 400});
  auto& popup = box("Popup", {0, 0}, {200, 200});
  engine->runFrames(1);
  EXPECT_EQ(system().hitTest(screen({150, 150})), &below.object());
  // A zero scale cannot be undone to bring the pointer into the popup's own space. Both the point
  // it shrinks to and one outside its full size are tried, as neither may count as a hit.
  popup.transform().setLocalScale({0, 0, 0});
  EXPECT_EQ(system().hitTest(screen({0, 0})), &below.object()) << "a panel about to grow open";
  EXPECT_EQ(system().hitTest(screen({150, 150})), &below.object());
  popup.transform().setLocalScale({1, 1, 1});
  popup.transform().setLocalRotation(Quat::angleAxis(90, Vec3::up()));
  EXPECT_EQ(system().hitTest(screen({0, 0})), &below.object()) << "a coin spinning edge-on";
  // cos 60° is 0.5, so the 200 wide popup shows 100 wide, from x -50 to 50: 40 is on it and 60 is
  // past its edge.
  popup.transform().setLocalRotation(Quat::angleAxis(60, Vec3::up()));
  EXPECT_EQ(system().hitTest(screen({40, 0})), &popup.object()) << "half as wide";
  EXPECT_EQ(system().hitTest(screen({60, 0})), &below.object());
}

}  // namespace
}  // namespace tumble::testing
