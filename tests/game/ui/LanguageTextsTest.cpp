// Telling whether a label's text is one of this start's: texts with their filled-in values, names,
// figures and signs belong; a word of another language does not, and is named.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/GameFlowData.h"
#include "game/host/Constant.h"
#include "game/scenes/GameContent.h"
#include "game/ui/LanguageTexts.h"
#include "game/ui/LocalizationManager.h"

namespace tumble::test {
namespace {

TEST(LanguageTexts, WholeTextsFilledPlaceholdersAndFiguresBelongAndAStrangeWordIsNamed) {
  LanguageTexts texts({"Day {0}", "Score", "Run over", "Score {0} points with {1}", "Bicycle", "Watch video\nfor coins",
                       "每日奖励"});
  struct Case {
    const char* shown;
    const char* stranger;
  };
  // What no known text covers is named: "Run over" leaves "time" of "Run overtime", while "Score
  // {0} points with {1}" takes in 5000 and Bicycle, and the (2/3) after it has no letters. One
  // line of a two-line text counts as known, and a lone capital such as X passes where x does not.
  for (Case c : {Case{"Run over", ""}, {"Day 3", ""}, {"Score:", ""}, {"+500", ""}, {"04:59", ""}, {"", ""},
                 {"x10", "x10"}, {"> Watch video", ""}, {"Watch video\nfor coins", ""}, {"for coins", ""},
                 {"Score 5000 points with Bicycle (2/3)", ""}, {"每日奖励", ""}, {"Claim", "Claim"},
                 {"Score: Punkte", "Punkte"}, {"Ежедневно", "Ежедневно"}, {"领取", "领取"}, {"Run overtime", "time"},
                 {"X", ""}, {" T ", ""}, {"x", "x"}, {"关", "关"}}) {
    EXPECT_EQ(texts.stranger(c.shown), c.stranger) << c.shown;
    // belongs() has to agree with stranger(): it is true exactly when no stranger is named.
    EXPECT_EQ(texts.belongs(c.shown), std::string(c.stranger).empty()) << c.shown;
  }
  // Accented letters and those of other scripts count as letters; figures and signs such as × and
  // ÷ do not.
  EXPECT_TRUE(LanguageTexts::hasLetter("é"));
  EXPECT_TRUE(LanguageTexts::hasLetter("Я"));
  EXPECT_TRUE(LanguageTexts::hasLetter("关"));
  EXPECT_FALSE(LanguageTexts::hasLetter("12:30 + … × ÷ %"));
}

TEST(LanguageTexts, TheStartsTextsAreThePacksTheContentNamesInItsLanguageAndTheTablesAsToggled) {
  Engine engine;
  log::setStderr(false);
  // With no language stored, the German system language set below decides the pack.
  Prefs::shared().deleteAll();
  DesktopHostOptions options;
  options.channel = "overseas";
  options.noTestMode = true;
  HostActivity::install(std::make_unique<DesktopHost>(options));
  SystemInfo::shared().overrideLanguage("de");
  ContentProblems problems;
  ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
  SceneObject::create("Constant").addComponent<Constant>().isTest = false;
  LocalizationManager::GetInstance();
  // Takes the catalogue that loadGameContent read, so it has to come after that call.
  SceneObject::create("GameFlowData").addComponent<GameFlowData>(loadedCatalogue());

  EXPECT_EQ(LanguageTexts::selectedPackCode(), "de");
  const LanguageTexts& texts = LanguageTexts::current();
  EXPECT_TRUE(texts.belongs("Punkte:")) << "the German pack's text";
  EXPECT_TRUE(texts.belongs("Fahrrad")) << "a vehicle's German name";
  EXPECT_FALSE(texts.belongs("Bicycle")) << "its English name";
  EXPECT_FALSE(texts.belongs("得分"));
  EXPECT_TRUE(texts.belongs("中/EN"));
  // A text of the engine's own elements only, in the table's German column.
  std::string wait = *LocalizationManager::GetInstance().GetValue("pleasewait");
  EXPECT_EQ(wait, "Bitte warten ...");
  EXPECT_TRUE(texts.belongs(wait));
  // The toggle turns the text table Chinese for the rest of the start; the pack stays German.
  LocalizationManager::changeLang();
  EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
  // Asked for again, because the texts that belong depend on the table's language, which the
  // toggle has just changed.
  const LanguageTexts& toggled = LanguageTexts::current();
  EXPECT_TRUE(toggled.belongs(*LocalizationManager::GetInstance().GetValue("pleasewait")));
  // wait is a copy made before the toggle, so it still holds the German text, which the table no
  // longer gives.
  EXPECT_FALSE(toggled.belongs(wait));
  EXPECT_TRUE(toggled.belongs("Punkte:"));
  log::setStderr(true);
}

}  // namespace
}  // namespace tumble::test
