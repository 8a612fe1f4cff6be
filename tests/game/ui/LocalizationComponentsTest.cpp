/*
 * Checks the components that put language-dependent texts, sprites and fonts on UI objects, inside
 * a running engine. The fixture supplies a small table, the sprite folder and a stored language; a
 * test then puts a component beside or near its widget, runs a frame and reads the widget back.
 * The stored "lang" preference and the manager's language are the shared state that the components
 * follow. The menu captions and the text set on enabling are read back without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIText.h"
#include "game/data/LanguagePack.h"
#include "game/ui/FontZh.h"
#include "game/ui/HCChangeLabel.h"
#include "game/ui/LabelChange.h"
#include "game/ui/LocalizationImage.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/LocalizationText.h"
#include "game/ui/MenuMultilang.h"

namespace tumble::test {
namespace {

struct LocalizationComponentsTest : ::testing::Test {
  Engine engine;
  SceneObject* root = nullptr;
  void SetUp() override {
    // A line is key=Chinese=English. The "@@" in the first English text comes out as a line break
    // once shown.
    engine.resources().addText("lang/table", "hello=你好=Hello@@World\nbye=再见=Bye");
    engine.service<Renderer>().sprites().setFolder(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content" / "sprites");
    // Stored before a component first asks for the manager, which keeps a language it finds and
    // chooses one itself only when none is stored.
    Prefs::shared().setString("lang", "en");
    root = &SceneObject::create("UI Root");
    root->addComponent<UIRoot>();
  }
  // Makes a child of the UI root carrying one T. Tests reach the new object through the
  // component's object() to add a second component beside it.
  template <class T>
  T& on(const char* name) {
    return SceneObject::create(name, &root->transform()).addComponent<T>();
  }
};

TEST_F(LocalizationComponentsTest, ATableTextShowsItsLinesAndFollowsTheToggleOnTheNextFrame) {
  UIText& shown = on<UIText>("Greeting");
  shown.object().addComponent<LocalizationText>().key = "hello";
  engine.runFrames(1);
  EXPECT_EQ(shown.text(), "Hello\nWorld");
  ASSERT_EQ(shown.lines().size(), 2u);
  EXPECT_EQ(shown.lines()[1], "World");
  LocalizationManager::changeLang();
  EXPECT_EQ(Prefs::shared().getString("lang"), "zh");
  engine.runFrames(1);
  EXPECT_EQ(shown.text(), "你好");
}

TEST_F(LocalizationComponentsTest, AKeyTheTableLacksLeavesTheTextAndLogsEachFrame) {
  UIText& shown = on<UIText>("Missing");
  shown.setText("as it was");
  shown.object().addComponent<LocalizationText>().key = "nothere";
  LogCapture log;
  engine.runFrames(3);
  EXPECT_EQ(shown.text(), "as it was");
  size_t lines = 0;
  // Adds one for each captured line naming the key. Three frames must give at least three, so a
  // miss logged only once would fail.
  for (auto& l : log.lines()) lines += l.find("nothere") != std::string::npos;
  EXPECT_GE(lines, 3u);
}

TEST_F(LocalizationComponentsTest, AnImageShowsTheSpriteOfTheLanguageAndSwapsWhenItChanges) {
  UIImage& image = on<UIImage>("Flag");
  auto& swap = image.object().addComponent<LocalizationImage>();
  swap.zh = "ui_dot";
  swap.en = "ui_bar";
  engine.runFrames(1);
  // The test never sets key: the component writes the language there itself.
  EXPECT_EQ(swap.key, "en");
  ASSERT_TRUE(image.sprite());
  EXPECT_EQ(image.sprite()->name, "ui_bar");
  LocalizationManager::GetInstance().setLang("zh");
  engine.runFrames(1);
  EXPECT_EQ(swap.key, "zh");
  EXPECT_EQ(image.sprite()->name, "ui_dot");
}

TEST_F(LocalizationComponentsTest, TheFontSwitcherStoresChineseAndPutsItsFontOnEveryTextEveryFrame) {
  Label& before = on<Label>("Before");
  auto& fonts = on<FontZh>("Fonts");
  fonts.Alibb = "/fonts/alibb.ttf";
  engine.runFrames(1);
  // SetUp stored "en", so "zh" can only come from the font switcher.
  EXPECT_EQ(Prefs::shared().getString("lang"), "zh");
  EXPECT_EQ(before.font, "/fonts/alibb.ttf");
  Label& later = on<Label>("Later");
  engine.runFrames(1);
  EXPECT_EQ(later.font, "/fonts/alibb.ttf") << "a text made later gets the font on the next frame";
  // The first frame finds one label and the second finds two. A list that grew without being
  // rebuilt would hold three by now.
  EXPECT_EQ(fonts.labels.size(), 2u);
}

TEST_F(LocalizationComponentsTest, TheMenuCaptionsTakeTheChineseKeysOnlyFromTheChinesePack) {
  auto& texts = on<MenuMultilang>("Texts");
  Label& tap = on<Label>("Tap");
  Label& kitTab = on<Label>("KitTab");
  Label& propTab = on<Label>("PropTab");
  texts.lbtap = &tap;
  texts.lbprop = &kitTab;
  texts.lbkit = &propTab;
  // The value for "点击开始" differs from its key and from "Tap", so the checks can tell a looked-up
  // text from an echoed key.
  const std::map<std::string, std::string, std::less<>> words = {{"taptostart", "Tap"}, {"点击开始", "点击"},
                                                                  {"kit", "Kit"},        {"prop", "Props"},
                                                                  {"箱子", "箱子"},      {"道具", "道具"}};
  Prefs::shared().setString("lang", "zh");
  texts.ChangeLanguage(LanguagePack(words, "en"));
  EXPECT_EQ(tap.text(), "Tap") << "the pack decides, not a language stored since the start";
  EXPECT_EQ(kitTab.text(), "Kit") << "lbprop takes the kit word";
  EXPECT_EQ(propTab.text(), "Props") << "lbkit takes the prop word";
  texts.ChangeLanguage(LanguagePack(words, "zh"));
  EXPECT_EQ(tap.text(), "点击");
  EXPECT_EQ(kitTab.text(), "箱子");
  texts.ChangeLanguage(LanguagePack({{"taptostart", "轻触开始"}}, "zh"));
  EXPECT_EQ(tap.text(), "轻触开始") << "a Chinese pack without the Chinese key: its text of the common key";
  texts.ChangeLanguage(LanguagePack());
  EXPECT_EQ(tap.text(), "") << "a key missing from the pack shows an empty text";
}

TEST_F(LocalizationComponentsTest, FixedTextsStayOnTheirLabels) {
  Label& everyFrame = on<Label>("Fixed");
  auto& fixed = everyFrame.object().addComponent<LabelChange>();
  fixed.textZhName = "恭喜";
  engine.runFrames(1);
  EXPECT_EQ(everyFrame.text(), "恭喜") << "no English text given: the Chinese one in any language";
  fixed.textEnName = "Congratulations";
  // Overwritten from outside, so the component has to write its text again in a later frame;
  // setting it once at the start would not do.
  everyFrame.setText("changed");
  engine.runFrames(1);
  EXPECT_EQ(everyFrame.text(), "Congratulations");
  LocalizationManager::GetInstance().setLang("zh");
  engine.runFrames(1);
  EXPECT_EQ(everyFrame.text(), "恭喜");

  Label& onEnable = on<Label>("OnEnable");
  // Switched off while the component is added and the label overwritten, so that switching it on
  // is what brings the text back. No frame runs before the check.
  onEnable.object().setActive(false);
  onEnable.object().addComponent<HCChangeLabel>().text = "固定";
  onEnable.setText("other");
  onEnable.object().setActive(true);
  EXPECT_EQ(onEnable.text(), "固定");
}

}  // namespace
}  // namespace tumble::test
