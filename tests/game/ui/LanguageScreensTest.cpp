// Every screen in each of the six languages: no caption is left without its text, no text runs
// past the button, panel or chip it sits on, and no text of another script shows.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/EndgameUIController.h"
#include "game/ui/IngameShopUI.h"

namespace tumble::test {
namespace {

struct Language {
  const char* lang;
  const char* system;
  const char* pack;
};
const Language kLanguages[] = {{"zh", "en", "zh"}, {"en", "fr", "en"}, {"en", "ru", "ru"},
                               {"en", "de", "de"}, {"en", "es", "es"}, {"en", "it", "it"}};

/// The rectangle of `w` in its root's design space.
UIRect onRoot(const Widget& w, UIRect r) {
  Affine2 m = w.toRoot();
  Vec2 a = m.origin + m.ax * r.x + m.ay * r.y;
  Vec2 b = m.origin + m.ax * (r.x + r.w) + m.ay * (r.y + r.h);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

/// The nearest picture under a label: the button, panel or chip it belongs to.
const UISprite* backgroundOf(const Label& label) {
  for (Transform* t = label.transform().parent(); t; t = t->parent())
    if (const UISprite* s = t->object().getComponent<UISprite>(); s && s->size.x > 0 && s->size.y > 0) return s;
  return nullptr;
}

bool hasChinese(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xE3 && c <= 0xE9) return true;  // lead bytes of the CJK blocks
  return false;
}

/// A run of four or more Latin letters: an English word left on a Chinese screen.
bool hasLatinWord(const std::string& s) {
  int run = 0;
  for (char c : s) {
    run = std::isalpha(static_cast<unsigned char>(c)) ? run + 1 : 0;
    if (run >= 4) return true;
  }
  return false;
}

struct LanguageScreens : ::testing::TestWithParam<Language> {
  Engine engine;
  LogCapture log;
  void SetUp() override {
    log::setStderr(false);
    Prefs::shared().deleteAll();
    Prefs::shared().setString("lang", GetParam().lang);
    SystemInfo::shared().overrideLanguage(GetParam().system);
    ContentProblems problems;
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerMenuScene(engine);
    registerGameplayScene(engine);
  }
  void TearDown() override { log::setStderr(true); }

  /// Shows every part of every screen at once, so each text is laid out where it is drawn.
  void showEverything() {
    std::function<void(SceneObject&)> show = [&show](SceneObject& o) {
      o.setActive(true);
      for (size_t i = 0; i < o.transform().childCount(); ++i) show(o.transform().child(i).object());
    };
    for (Scene* scene : engine.scenes().loaded())
      for (auto& root : scene->roots()) show(*root);
    engine.runFrames(2);
  }

  void checkTexts(const char* screen) {
    std::string pack = GetParam().pack;
    int measured = 0;
    for (Label* label : engine.scenes().findObjectsOfType<Label>()) {
      const std::string& text = label->text();
      if (text.empty()) continue;
      std::string where = std::string(screen) + " " + pack + ": \"" + text + "\" (" + label->object().name() + " of " +
                          (label->transform().parent() ? label->transform().parent()->object().name() : "") + ")";
      // The language toggle names both languages.
      if (text == "中/EN") continue;
      if (pack == "zh")
        EXPECT_FALSE(hasLatinWord(text)) << where;
      else
        EXPECT_FALSE(hasChinese(text)) << where;
      const UISprite* bg = backgroundOf(*label);
      if (!bg || label->overflow == LabelOverflow::Wrap) continue;
      Vec2 printed = label->printedSize();
      UIRect r = label->rect();
      float x = label->alignment == TextAlign::Left ? r.x : label->alignment == TextAlign::Center ? r.x + (r.w - printed.x) / 2 : r.right() - printed.x;
      UIRect shown = onRoot(*label, {x, r.y, printed.x, r.h});
      UIRect box = onRoot(*bg, bg->rect());
      EXPECT_GE(shown.left(), box.left() - 1) << where << " runs out on the left";
      EXPECT_LE(shown.right(), box.right() + 1) << where << " runs out on the right";
      ++measured;
    }
    EXPECT_GT(measured, 10) << screen;
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("has no key"), std::string::npos) << line;
  }
};

TEST_P(LanguageScreens, TheGameplayScreensAndShopListsAreTranslatedAndFitTheirButtons) {
  engine.scenes().load(kGameplayScene);
  engine.runFrames(3);
  EXPECT_EQ(selectedLangpack().code(), GetParam().pack);
  IngameShopUI* shop = IngameShopUI::instance();
  ASSERT_TRUE(shop);
  for (SHOP_TYPE t : {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP}) {
    shop->showList(t, nullptr);
    engine.runFrames(1);
    showEverything();
    checkTexts(shopTypeName(t).data());
  }
  if (auto* end = engine.scenes().findObjectOfType<EndgameUIController>(true)) end->show(45000, 1, 2, 3, 4, 5, 6);
  engine.runFrames(30);
  showEverything();
  checkTexts("gameplay");
}

TEST_P(LanguageScreens, TheMenuScreensAreTranslatedAndFitTheirButtons) {
  engine.scenes().load(kMenuScene);
  engine.runFrames(3);
  showEverything();
  checkTexts("menu");
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, LanguageScreens, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.pack); });

}  // namespace
}  // namespace tumble::test
