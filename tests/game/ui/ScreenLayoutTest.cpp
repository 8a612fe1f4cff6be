// The screens leave each other room at every window shape: the coin counter and its "+" keep clear
// of the item list's dialog, the mission banner rests above the end card, and the new-best stamp
// lies inside the card. Rectangles are measured on screen after the layout of a real frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/ShopCoinUI.h"
#include "tests/game/vehicles/GameWorld.h"
#include "tests/game/ui/ScreenRects.h"

namespace tumble::test {
namespace {

// Searches depth first, the object itself before its children, and returns the first match. When a
// name occurs twice, the one in the earlier branch wins.
SceneObject* named(SceneObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (auto& c : root.children())
    if (SceneObject* f = named(*c, name)) return f;
  return nullptr;
}

// Goes through the roots of all loaded scenes, not only the active one.
SceneObject* named(Engine& engine, const std::string& name) {
  for (Scene* s : engine.scenes().loaded())
    for (auto& o : s->roots())
      if (SceneObject* f = named(*o, name)) return f;
  return nullptr;
}

TEST(ScreenLayout, TheCoinCounterBannerEndCardAndStampKeepClearOfEachOtherAtEveryWindowSize) {
  for (auto [w, h] : {std::pair{1366, 768}, {1024, 768}, {800, 480}, {1280, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    GameWorld world;
    RendererConfig config;
    config.width = w;
    config.height = h;
    ASSERT_TRUE(world.engine.service<Renderer>().open(config));
    world.gc().ingameShopUI->showList(SHOP_TYPE::VEHICLE, nullptr);
    world.engine.runFrames(2);
    ScreenRect list = onScreen(named(world.engine, "PanelShop")->find("Dialog/Box"));
    ScreenRect counter = onScreen(named(world.engine, "ShopCoinsUI")->find("Bar"));
    ScreenRect plus = onScreen(named(world.engine, "Plus"));
    EXPECT_FALSE(counter.overlaps(list)) << "coin counter " << counter << " over the list " << list;
    EXPECT_FALSE(plus.overlaps(list)) << "\"+\" " << plus << " over the list " << list;
    world.gc().ingameShopUI->hide();

    world.launch(0);
    // The run's own frames go undrawn, as a window's caught-up frames do: only the end screen is
    // looked at.
    world.engine.pacing().skipAhead = true;
    world.runToEnd();
    world.engine.pacing().skipAhead = false;
    world.engine.runFrames(2);
    SceneObject* cardObject = named(world.engine, "Endgame")->find("Card");
    ScreenRect card = onScreen(cardObject);
    SceneObject* stamp = cardObject->find("NewBest");
    stamp->setActive(true);
    world.engine.runFrames(1);
    // The stamp is tilted: its turned corners must lie inside the card too.
    ScreenRect turned;
    const Widget* sw = stamp->getComponent<Widget>();
    UIRect r = sw->rect();
    for (Vec2 c : {Vec2{r.left(), r.bottom()}, Vec2{r.right(), r.bottom()}, Vec2{r.left(), r.top()},
                   Vec2{r.right(), r.top()}}) {
      Vec2 p = sw->root()->toScreen(sw->toRoot().apply(c));
      turned = {std::min(turned.x0, p.x), std::min(turned.y0, p.y), std::max(turned.x1, p.x), std::max(turned.y1, p.y)};
    }
    EXPECT_TRUE(turned.inside(card)) << "the new-best stamp " << turned << " sticks out of the card " << card;
    // The mission banner where it rests after sliding in.
    SceneObject* banner = named(world.engine, "PanelMission");
    banner->setActive(true);
    Vec3 rest = banner->getComponent<TweenPosition>()->to;
    banner->getComponent<TweenPosition>()->setEnabled(false);
    banner->transform().setLocalPosition(rest);
    world.engine.runFrames(1);
    ScreenRect resting = onScreen(banner);
    EXPECT_FALSE(resting.overlaps(card)) << "the mission banner " << resting << " over the end card " << card;
    EXPECT_FALSE(resting.overlaps(counter)) << "the mission banner " << resting << " over the coin counter";
  }
}

}  // namespace
}  // namespace tumble::test
