// Layout: grids, scroll views (reset to the start, drag, momentum, spring back) and their bars,
// anchors to the screen edges at any window shape, and inherited colour.
#include "UIFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"

namespace tumble::testing {
namespace {

using Layout = UIFixture;

TEST_F(Layout, AGridPlacesItsActiveChildrenInOrderRowByRow) {
  auto& g = SceneObject::create("Grid", &ui());
  auto& grid = g.addComponent<Grid>();
  grid.cellWidth = 100;
  grid.cellHeight = 50;
  grid.maxPerLine = 3;
  std::vector<SceneObject*> kids;
  for (int i = 0; i < 7; ++i) kids.push_back(&SceneObject::create("Cell", &g.transform()));
  kids[1]->setActive(false);
  grid.reposition();
  auto at = [](SceneObject* o) { return o->transform().localPosition().xy(); };
  EXPECT_EQ(at(kids[0]), Vec2(0, 0));
  EXPECT_EQ(at(kids[2]), Vec2(100, 0));  // the inactive one takes no cell
  EXPECT_EQ(at(kids[3]), Vec2(200, 0));
  EXPECT_EQ(at(kids[4]), Vec2(0, -50));
  EXPECT_EQ(at(kids[6]), Vec2(200, -50));

  grid.arrangement = Grid::Arrangement::Vertical;
  grid.maxPerLine = 2;
  grid.hideInactive = false;
  grid.reposition();
  EXPECT_EQ(at(kids[1]), Vec2(0, -50));
  EXPECT_EQ(at(kids[2]), Vec2(100, 0));
  EXPECT_EQ(at(kids[6]), Vec2(300, 0));

  grid.maxPerLine = 0;  // one line
  grid.arrangement = Grid::Arrangement::Horizontal;
  grid.repositionNow = true;
  engine->runFrames(1);
  EXPECT_EQ(at(kids[6]), Vec2(600, 0));
}

class Scrolling : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    auto& v = SceneObject::create("View", &ui());
    panel = &v.addComponent<Panel>();
    panel->size = {300, 200};  // clip from y -100 to 100
    panel->clipping = true;
    v.addComponent<UICollider>();
    view = &v.addComponent<ScrollView>();
    auto& g = SceneObject::create("Grid", &v.transform());
    g.transform().setLocalPosition({0, -300, 0});  // somewhere far down
    auto& grid = g.addComponent<Grid>();
    grid.cellHeight = 100;
    grid.maxPerLine = 1;
    for (int i = 0; i < 6; ++i) box("Row", {}, {280, 80}, &g.transform(), false);
    grid.reposition();  // rows from y 0 down to -500, each 80 tall: content from 40 to -540
  }
  float contentTop() { return view->contentBounds().top() - panel->clipOffset.y; }
  Panel* panel = nullptr;
  ScrollView* view = nullptr;
};

TEST_F(Scrolling, ResetPutsTheStartOfTheContentAtTheStartOfTheRegionAndStopsIt) {
  view->resetPosition();
  EXPECT_NEAR(view->contentBounds().top(), panel->clipRect().top(), 1e-3);
  // Where the first row shows on screen: its top at the region's top, y 100.
  EXPECT_NEAR(view->transform().localPosition().y + -300 + 40, 100, 1e-3);
  // The clip region stays where it is on screen whatever the scroll.
  EXPECT_NEAR(view->transform().localPosition().y + panel->clipRect().top(), 100, 1e-3);
  view->moveBy({0, 150});
  view->resetPosition();
  EXPECT_NEAR(view->contentBounds().top(), panel->clipRect().top(), 1e-3);
  EXPECT_EQ(view->velocity(), Vec2());
}

TEST_F(Scrolling, ADragMovesTheContentItGlidesOnAndSpringsBackAtTheEnds) {
  view->resetPosition();
  engine->runFrames(1);
  float y0 = view->transform().localPosition().y;
  input().simulatePointerDown(screen({0, 0}));
  engine->runFrames(1);
  for (int i = 1; i <= 5; ++i) {
    input().simulatePointerMove(screen({0, i * 20.0f}));
    engine->runFrames(1);
  }
  EXPECT_NEAR(view->transform().localPosition().y - y0, 100, 1e-3);  // dragged up 100
  input().simulatePointerUp(screen({0, 100}));
  engine->runFrames(1);
  EXPECT_GT(view->velocity().y, 0);
  engine->runFrames(10);
  float glided = view->transform().localPosition().y - y0;
  EXPECT_GT(glided, 100);  // momentum carries it on
  engine->runFrames(300);
  EXPECT_EQ(view->velocity(), Vec2());
  EXPECT_EQ(view->transform().localPosition().x, 0);  // vertical only

  // Dragged past the start, it springs back to it.
  view->resetPosition();
  view->moveBy({0, -120});
  engine->runFrames(120);
  EXPECT_NEAR(view->contentBounds().top(), panel->clipRect().top(), 0.5f);
}

TEST_F(Scrolling, TheMouseWheelScrollsTheViewUnderThePointerWithinItsEnds) {
  view->resetPosition();
  engine->runFrames(1);
  float y0 = view->transform().localPosition().y;
  input().simulatePointerMove(screen({0, 0}));
  input().simulateWheel({0, -2});  // towards the user: show what is below
  engine->runFrames(1);
  EXPECT_NEAR(view->transform().localPosition().y - y0, 2 * view->wheelStep, 1e-3);
  input().simulateWheel({0, 5});  // far past the start: it springs back to it
  engine->runFrames(120);
  EXPECT_NEAR(view->contentBounds().top(), panel->clipRect().top(), 0.5f);
  input().simulatePointerMove(screen({400, 0}));  // not over the view: nothing moves
  input().simulateWheel({0, -2});
  engine->runFrames(1);
  EXPECT_NEAR(view->contentBounds().top(), panel->clipRect().top(), 0.5f);
}

TEST_F(Scrolling, ItRunsOnRealTimeWhileTheGameIsPaused) {
  view->resetPosition();
  view->moveBy({0, -120});
  Time::setTimeScale(0);
  engine->runFrames(120);
  EXPECT_NEAR(view->contentBounds().top(), panel->clipRect().top(), 0.5f);
}

// A bar beside the view shows that the rows go on below it: a thumb a third as long as the track
// (200 of 580 units in view) at its top, at its bottom once scrolled to the end; nothing once the
// rows fit.
TEST_F(Scrolling, ABarBesideTheViewShowsHowMuchIsInViewAndWhere) {
  auto& barObject = SceneObject::create("Bar", &ui());
  barObject.transform().setLocalPosition({170, 0, 0});
  ScrollBar& bar = barObject.addComponent<ScrollBar>();
  bar.size = {8, 200};
  bar.view = view;
  bar.trackColor = Color(0, 0, 1, 1);
  bar.thumbColor = Color(1, 1, 1, 1);
  view->resetPosition();
  engine->runFrames(1);
  EXPECT_NEAR(bar.shownShare(), 200.0f / 580, 1e-3);
  EXPECT_NEAR(bar.position(), 0, 1e-3);
  auto white = [this](float y) { return pixel({170, y}).g > 200; };
  EXPECT_TRUE(white(90)) << "the thumb at the top";
  EXPECT_FALSE(white(-90)) << "the track below it";
  EXPECT_GT(pixel({170, -90}).b, 200);

  view->moveBy({0, 380});
  engine->runFrames(1);
  EXPECT_NEAR(bar.position(), 1, 1e-3);
  EXPECT_FALSE(white(90));
  EXPECT_TRUE(white(-90)) << "the thumb at the bottom";

  SceneObject& grid = *view->object().find("Grid");
  for (size_t i = grid.children().size(); i-- > 1;) grid.child(i)->setActive(false);
  view->resetPosition();
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(bar.shownShare(), 1);
  EXPECT_LT(pixel({170, -90}).b, 100) << "nothing to scroll, no bar";
}

TEST_F(Layout, AnchorsFollowTheScreenEdgesAtAnyWindowShape) {
  auto& corner = box("Corner", {}, {100, 40});
  corner.pivot = {1, 1};
  corner.anchorTo({1, 1}, {-10, -10});
  auto& bar = box("Bar", {}, {0, 30});
  bar.setAnchors({{0, 0}, {1, 0}, {20, 15}, {-20, 15}});  // stretched across, centred 15 above the bottom
  engine->runFrames(1);
  EXPECT_EQ(corner.transform().localPosition().xy(), Vec2(630, 350));
  EXPECT_EQ(bar.size, Vec2(1240, 30));
  EXPECT_EQ(bar.transform().localPosition().xy(), Vec2(0, -360 + 15));
  // A wider window shows more design units sideways; the design height stays 720.
  openScreen(1600, 720);
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(root->scale(), 1);
  EXPECT_EQ(corner.transform().localPosition().xy(), Vec2(790, 350));
  EXPECT_EQ(bar.size.x, 1560);
  // A smaller window of the design's shape scales the design down.
  openScreen(640, 360);
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(root->scale(), 0.5f);
  EXPECT_EQ(corner.transform().localPosition().xy(), Vec2(630, 350));
  EXPECT_EQ(system().hitTest({635, 5}), &corner.object());
}

TEST_F(Layout, ChildrenInheritTheColourAndAlphaOfTheWidgetsAbove) {
  auto& panelObj = SceneObject::create("Panel", &ui());
  auto& panel = panelObj.addComponent<Panel>();
  panel.setAlpha(0.5f);
  auto& tinted = box("Tinted", {}, {10, 10}, &panelObj.transform());
  tinted.color = Color(1, 0, 0, 1);
  auto& inner = box("Inner", {}, {10, 10}, &tinted.transform());
  inner.color = Color(1, 1, 1, 0.5f);
  EXPECT_EQ(inner.finalColor(), Color(1, 0, 0, 0.25f));
  EXPECT_EQ(tinted.finalColor(), Color(1, 0, 0, 0.5f));
}

}  // namespace
}  // namespace tumble::testing
