// The menu's popups and buttons leave each other room, measured on screen after the layout of real
// frames: the toast of a gift keeps clear of the gift box's one Close button at every window shape,
// and the online bonus's "ready" stays inside its button, pulsing, in every language.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuWorld.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "game/data/LanguagePack.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/OnlineBonusController.h"
#include "game/ui/OnlineBonusUI.h"

namespace tumble::test {
namespace {

struct MenuRect {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool overlaps(const MenuRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool insideAcross(const MenuRect& o) const { return x0 >= o.x0 && x1 <= o.x1; }
};

std::ostream& operator<<(std::ostream& os, const MenuRect& r) {
  return os << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

MenuRect menuRectOf(const SceneObject* o) {
  const Widget* w = o ? o->getComponent<Widget>() : nullptr;
  EXPECT_TRUE(w && w->root()) << (o ? o->name() : "none");
  MenuRect s;
  if (!w || !w->root()) return s;
  UIRect r = w->rect();
  Affine2 m = w->toRoot();
  for (Vec2 c : {Vec2{r.left(), r.bottom()}, Vec2{r.right(), r.bottom()}, Vec2{r.left(), r.top()},
                 Vec2{r.right(), r.top()}}) {
    Vec2 p = w->root()->toScreen(m.apply(c));
    s = {std::min(s.x0, p.x), std::min(s.y0, p.y), std::max(s.x1, p.x), std::max(s.y1, p.y)};
  }
  return s;
}

void openMenuScreen(MenuWorld& world, int w, int h) {
  RendererConfig config;
  config.width = w;
  config.height = h;
  ASSERT_TRUE(world.engine.service<Renderer>().open(config));
}

TEST(MenuLayout, TheToastOfAGiftLeavesTheGiftBoxsCloseButtonClearAtEveryWindowShape) {
  for (auto [w, h] : {std::pair{1280, 720}, {800, 480}, {1024, 768}, {1366, 768}, {2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    MenuWorld world;
    openMenuScreen(world, w, h);
    world.openMenu();
    SceneObject* box = world.engine.scenes().active().find("Menu UI Root/Panels/GiftBoxPanel");
    ASSERT_TRUE(box);
    for (SceneObject* p : {world.engine.scenes().active().find("Menu UI Root/Panels/LoginRewardPanel")}) p->setActive(false);
    box->setActive(true);
    world.engine.runFrames(30);  // grown in
    HostOverlay::ensure().showToast(selectedLangpack().text("gift500tip"));
    world.engine.runFrames(1);
    MenuRect close = menuRectOf(box->find("Card/Close"));
    MenuRect toast = menuRectOf(HostOverlay::instance()->toast.get());
    EXPECT_FALSE(toast.overlaps(close)) << "the toast " << toast << " over the Close button " << close;
  }
}

TEST(MenuLayout, TheOnlineBonusReadyTextStaysInsideItsButtonAsItPulsesInEveryLanguage) {
  static double clock = 0;
  OnlineBonusController::setClock([] { return clock; });
  struct Language {
    const char* lang;
    const char* system;
  };
  for (Language l : {Language{"zh", "zh"}, {"en", "en"}, {"en", "ru"}, {"en", "de"}, {"en", "es"}, {"en", "it"}}) {
    SCOPED_TRACE(l.system);
    MenuWorld world;
    openMenuScreen(world, 1280, 720);
    Prefs::shared().setString("lang", l.lang);
    SystemInfo::shared().overrideLanguage(l.system);
    clock = 0;
    world.openMenu();
    clock = 1e6;  // long past the wait: the bonus is ready
    OnlineBonusUI* bonus = world.engine.scenes().findObjectOfType<OnlineBonusUI>(true);
    ASSERT_TRUE(bonus && bonus->lbTime);
    world.engine.runFrames(12);
    ASSERT_EQ(bonus->lbTime->text(), selectedLangpack().text("bonusready"));
    MenuRect button = menuRectOf(&bonus->object());
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {  // a whole pulse and more
      world.engine.runFrames(1);
      MenuRect text = menuRectOf(&bonus->lbTime->object());
      widest = std::max(widest, text.x1 - text.x0);
      ASSERT_TRUE(text.insideAcross(button)) << "\"" << bonus->lbTime->text() << "\" " << text << " out of " << button;
    }
    EXPECT_GT(widest, 60) << "still a readable size";
  }
  OnlineBonusController::setClock(nullptr);
}

}  // namespace
}  // namespace tumble::test
