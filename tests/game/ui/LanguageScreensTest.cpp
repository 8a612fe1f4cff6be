// Every screen in each of the six languages, on a small, the design's and a large screen: no caption
// is left without its text, no text runs past the button, panel or chip it sits on as it is drawn on
// that screen (a long one is drawn smaller, or cut with "…"), no text of another script shows, and
// every thing is called by the glossary's one word for it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/core/InstantiateObject.h"
#include "game/data/DisplayName.h"
#include "game/data/GameFlowData.h"
#include "game/data/Glossary.h"
#include "game/data/LangKeys.h"
#include "game/data/LanguagePack.h"
#include "game/scenes/GameContent.h"
#include "game/host/Health.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HealthScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/EndgameUIController.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/LanguageTexts.h"

namespace tumble::test {
namespace {

struct Language {
  const char* lang;
  const char* system;
  const char* pack;
  const char* scoreCaption;  // the pack's own colon
};
const Language kLanguages[] = {{"zh", "en", "zh", "得分："},   {"en", "fr", "en", "Score:"},  {"en", "ru", "ru", "Счёт:"},
                               {"en", "de", "de", "Punkte:"}, {"en", "es", "es", "Puntos:"}, {"en", "it", "it", "Punti:"}};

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

/// Where a label's text is drawn on this screen: its lines at the shown size in screen pixels,
/// back in design units, placed in the label's rectangle by its alignment.
UIRect drawnText(Label& label, Fonts& fonts) {
  float scale = label.root()->scale();
  int px = std::max(1, static_cast<int>(std::lround(label.shownFontSize() * scale)));
  float drawn = 0;
  for (const std::string& line : label.lines()) drawn = std::max(drawn, fonts.measure(line, px) / scale);
  UIRect r = label.rect();
  float x = label.alignment == TextAlign::Left     ? r.x
            : label.alignment == TextAlign::Center ? r.x + (r.w - drawn) / 2
                                                   : r.right() - drawn;
  return onRoot(label, {x, r.y, drawn, r.h});
}

/// The bounding rectangle of a widget's turned corners in its root's design space.
UIRect turnedOnRoot(const Widget& w) {
  UIRect r = w.rect();
  Affine2 m = w.toRoot();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : {Vec2{r.left(), r.bottom()}, Vec2{r.right(), r.bottom()}, Vec2{r.left(), r.top()},
                 Vec2{r.right(), r.top()}}) {
    Vec2 p = m.apply(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool rectsOverlap(const UIRect& a, const UIRect& b) {
  return a.left() < b.right() && b.left() < a.right() && a.bottom() < b.top() && b.bottom() < a.top();
}

/// Opens the screen at `size`: the layout and the fitting of texts follow its scale.
void openScreen(Engine& engine, std::pair<int, int> size) {
  RendererConfig config;
  config.width = size.first;
  config.height = size.second;
  ASSERT_TRUE(engine.service<Renderer>().open(config));
}

/// Shows every part of every screen at once, so each text is laid out where it is drawn.
void showEverything(Engine& engine) {
  std::function<void(SceneObject&)> show = [&show](SceneObject& o) {
    o.setActive(true);
    for (size_t i = 0; i < o.transform().childCount(); ++i) show(o.transform().child(i).object());
  };
  for (Scene* scene : engine.scenes().loaded())
    for (auto& root : scene->roots()) show(*root);
  engine.runFrames(2);
}

const Glossary& shippedGlossary() {
  static const Glossary glossary = [] {
    std::ifstream in(TUMBLE_SOURCE_DIR "/content/lang/glossary.json", std::ios::binary);
    std::vector<std::pair<std::string, std::string>> problems;
    Glossary g = Glossary::parse(std::string((std::istreambuf_iterator<char>(in)), {}),
                                 {std::begin(kLangpackCodes), std::end(kLangpackCodes)}, problems);
    EXPECT_TRUE(problems.empty()) << "the glossary has problems: check-content names them";
    return g;
  }();
  return glossary;
}

/// What the glossary finds wrong with a label's text in the pack in use: a word it rules out, or a
/// pack text whose English names a thing shown without the pack's word for it. The content's
/// names (a doll called "Manichino") and the Chinese texts the game writes as they stand are
/// left alone.
std::vector<std::string> glossaryProblems(const std::string& text) {
  const LanguagePack& pack = selectedLangpack();
  if (pack.code() == "zh")
    for (auto [key, fixed] : langkeys::kFixedChinese)
      if (text == fixed) return {};
  if (const GameFlowData* flow = GameFlowData::instance()) {
    for (const LevelEntry* level : flow->levelList)
      if (displayName(*level) == text) return {};
    for (SHOP_TYPE t : {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP})
      if (const GameFlowData::ItemPool* pool = flow->pool(t))
        for (const InstantiateObject* item : *pool)
          if (displayName(*item) == text) return {};
  }
  const Glossary& glossary = shippedGlossary();
  std::vector<std::string> problems = glossary.avoided(text, pack.code());
  Engine& engine = Engine::current();
  auto english = engine.resources().get<const LanguagePack>(langpackResource("en"), true);
  for (const auto& [key, shown] : pack.texts())
    if (shown == text && english && english->has(key))
      for (const std::string& problem : glossary.check(key, english->text(key), text, pack.code()))
        if (problem.rfind("renders", 0) == 0) problems.push_back("/" + key + " " + problem);
  return problems;
}

/// Every label with a text: of this start's language, inside the picture it sits on as this
/// screen draws it, and whole (drawn smaller where it must be, never cut); no key was missing, and
/// `atLeast` labels were measured against their pictures.
void checkTexts(Engine& engine, const std::string& screen, const LogCapture& log, int atLeast = 10) {
  Fonts& fonts = engine.service<Renderer>().fonts();
  const LanguageTexts& language = LanguageTexts::current();
  int measured = 0;
  for (Label* label : engine.scenes().findObjectsOfType<Label>()) {
    const std::string& text = label->text();
    if (text.empty()) continue;
    std::string where = screen + " " + LanguageTexts::selectedPackCode() + ": \"" + text + "\" (" +
                        label->object().name() + " of " +
                        (label->transform().parent() ? label->transform().parent()->object().name() : "") + ")";
    EXPECT_EQ(language.stranger(text), "") << where << " is not in the language of the start";
    for (const std::string& problem : glossaryProblems(text)) ADD_FAILURE() << where << ": " << problem;
    EXPECT_FALSE(label->isWiderThanRoom()) << where;
    EXPECT_FALSE(label->isCut()) << where << " is cut to \"" << (label->lines().empty() ? "" : label->lines()[0])
                                 << "\": a shorter text is wanted";
    const UISprite* bg = backgroundOf(*label);
    if (!bg) continue;
    UIRect shown = drawnText(*label, fonts);
    UIRect box = onRoot(*bg, bg->rect());
    EXPECT_GE(shown.left(), box.left() - 1) << where << " runs out on the left";
    EXPECT_LE(shown.right(), box.right() + 1) << where << " runs out on the right";
    ++measured;
  }
  EXPECT_GE(measured, atLeast) << screen;
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("has no key"), std::string::npos) << line;
}

const std::pair<int, int> kSizes[] = {{800, 480}, {1280, 720}, {1920, 1080}};

struct LanguageScreens : ::testing::TestWithParam<std::tuple<Language, std::pair<int, int>>> {
  const Language& language() const { return std::get<0>(GetParam()); }
  Engine engine;
  LogCapture log;
  void SetUp() override {
    log::setStderr(false);
    Prefs::shared().deleteAll();
    Prefs::shared().setString("lang", language().lang);
    SystemInfo::shared().overrideLanguage(language().system);
    ContentProblems problems;
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerMenuScene(engine);
    registerGameplayScene(engine);
  }
  void TearDown() override { log::setStderr(true); }

  /// Every screen shown at once on a screen of the size under test, then its texts checked. The
  /// screen is open only for that: drawing is the slow part.
  void check(const std::string& screen) {
    openScreen(engine, std::get<1>(GetParam()));
    showEverything(engine);
    checkTexts(engine, screen, log);
    engine.service<Renderer>().close();
  }
};

TEST_P(LanguageScreens, TheGameplayScreensAndShopListsAreTranslatedAndFitTheirButtons) {
  engine.scenes().load(kGameplayScene);
  engine.runFrames(3);
  EXPECT_EQ(selectedLangpack().code(), language().pack);
  Label* scoreCaption = nullptr;
  for (Label* label : engine.scenes().findObjectsOfType<Label>())
    if (label->object().name() == "ScoreCaption") scoreCaption = label;
  ASSERT_TRUE(scoreCaption);
  EXPECT_EQ(scoreCaption->text(), language().scoreCaption);
  IngameShopUI* shop = IngameShopUI::instance();
  ASSERT_TRUE(shop);
  for (SHOP_TYPE t : {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP}) {
    shop->showList(t, nullptr);
    engine.runFrames(1);
    check(std::string(shopTypeName(t)));
  }
  auto* end = engine.scenes().findObjectOfType<EndgameUIController>(true);
  ASSERT_TRUE(end) << "the gameplay scene has its end screen";
  RunResult result;
  result.score = {45000, 1, 2, 3, 4, 5, 6};
  result.coinEarnedAmount = 1500;
  end->show(result);
  engine.runFrames(30);
  EXPECT_EQ(end->damage->text(), "1") << "the figures counted up before the texts are measured";
  check("gameplay");
  // The end screen's title keeps clear of the new-best stamp tilted beside it.
  openScreen(engine, std::get<1>(GetParam()));
  engine.runFrames(1);
  SceneObject* card = end->object().find("Card");
  ASSERT_TRUE(card && card->find("Title") && card->find("NewBest"));
  UIRect title = drawnText(*card->find("Title")->getComponent<Label>(), engine.service<Renderer>().fonts());
  UIRect stamp = turnedOnRoot(*card->find("NewBest")->getComponent<UISprite>());
  EXPECT_FALSE(rectsOverlap(title, stamp)) << card->find("Title")->getComponent<Label>()->text() << " runs into the stamp";
  engine.service<Renderer>().close();
}

TEST_P(LanguageScreens, TheMenuScreensAreTranslatedAndFitTheirButtons) {
  engine.scenes().load(kMenuScene);
  engine.runFrames(3);
  check("menu");
}

// The advisory card shows on the Chinese store builds, whose start is always in Chinese.
TEST(AdvisoryScreen, TheCardsTextsAreChineseAndFitOnEveryScreen) {
  for (std::pair<int, int> size : kSizes) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    Engine engine;
    log::setStderr(false);
    LogCapture log;
    DesktopHostOptions options;
    options.channel = "vivo";
    options.noTestMode = true;
    HostActivity::install(std::make_unique<DesktopHost>(options));
    ContentProblems problems;
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerHealthScene(engine);
    registerMenuScene(engine);
    openScreen(engine, size);
    engine.scenes().load(Health::kScene);
    engine.runFrames(3);
    ASSERT_EQ(engine.scenes().active().name(), Health::kScene);
    EXPECT_EQ(LanguageTexts::selectedPackCode(), "zh");
    checkTexts(engine, "advisory", log, 2);
    log::setStderr(true);
  }
}

std::string languageAndSize(const ::testing::TestParamInfo<LanguageScreens::ParamType>& info) {
  const std::pair<int, int>& size = std::get<1>(info.param);
  return std::string(std::get<0>(info.param).pack) + "_" + std::to_string(size.first) + "x" +
         std::to_string(size.second);
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, LanguageScreens,
                         ::testing::Combine(::testing::ValuesIn(kLanguages), ::testing::ValuesIn(kSizes)),
                         languageAndSize);

}  // namespace
}  // namespace tumble::test
