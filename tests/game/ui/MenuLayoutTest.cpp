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
#include "tests/game/ui/ScreenRects.h"

namespace tumble::test {
namespace {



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
    ScreenRect close = onScreen(box->find("Card/Close"));
    ScreenRect toast = onScreen(HostOverlay::instance()->toast.get());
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
    ScreenRect button = onScreen(&bonus->object());
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {  // a whole pulse and more
      world.engine.runFrames(1);
      ScreenRect text = onScreen(&bonus->lbTime->object());
      widest = std::max(widest, text.x1 - text.x0);
      ASSERT_TRUE(text.insideAcross(button)) << "\"" << bonus->lbTime->text() << "\" " << text << " out of " << button;
    }
    EXPECT_GT(widest, 60) << "still a readable size";
  }
  OnlineBonusController::setClock(nullptr);
}

}  // namespace
}  // namespace tumble::test
