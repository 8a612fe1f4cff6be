/*
 * Covers how the localization manager chooses, stores and reads a language. The first
 * GetInstance() of a run keeps a stored "lang" or picks one by channel and stores it, so the host,
 * device language and test mode must be set before that call. Tests of parsing and lookup build a
 * manager straight from a table text, without an engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/GameFlowData.h"
#include "game/host/Constant.h"
#include "game/ui/LocalizationManager.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {


/// A run of the store build on `channel`: the host bridge out of test mode, the content folder set.
void startOn(Engine& engine, const std::string& channel, const std::string& systemLanguage) {
  engine.resources().setContentRoot(kContent);
  DesktopHostOptions options;
  options.channel = channel;
  options.noTestMode = true;
  HostActivity::install(std::make_unique<DesktopHost>(options));
  SystemInfo::shared().overrideLanguage(systemLanguage);
  // A Constant just added stands in test mode, so the flag is cleared for the run to count as a
  // store build.
  SceneObject::create("Constant").addComponent<Constant>().isTest = false;
}

TEST(LocalizationManagerTest, TheFirstUseStoresTheChannelsLanguageAndThePackFollowsIt) {
  struct Case {
    const char* channel;
    const char* system;
    const char* lang;
    const char* pack;
  };
  // On "overseas" a German device stores "en" but gets the "de" pack, while a French one gets
  // "en". On "vivo" a Russian device gets Chinese for both.
  for (Case c : {Case{"overseas", "de_DE.UTF-8", "en", "de"}, {"vivo", "ru_RU", "zh", "zh"},
                 {"overseas", "fr", "en", "en"}, {"hw", "it", "zh", "zh"}}) {
    Engine engine;
    log::setStderr(false);
    startOn(engine, c.channel, c.system);
    ASSERT_FALSE(Prefs::shared().hasKey("lang")) << "an empty store";
    LocalizationManager& texts = LocalizationManager::GetInstance();
    EXPECT_EQ(Prefs::shared().getString("lang"), c.lang) << c.channel;
    EXPECT_EQ(texts.language, c.lang);
    // The pack is read with no frame run in between, so it is chosen as the component is added,
    // after the manager has stored the language.
    auto& data = SceneObject::create("GameFlowData").addComponent<GameFlowData>();
    EXPECT_EQ(data.selectedLangpack->code(), c.pack) << c.channel << " on " << c.system;
    EXPECT_EQ(&LocalizationManager::GetInstance(), &texts) << "one manager per run";
    log::setStderr(true);
  }
}

TEST(LocalizationManagerTest, AStoredLanguageIsKeptAndTestModeCountsAsChannelNone) {
  {
    Engine engine;
    startOn(engine, "overseas", "en");
    // With an empty store this channel gives "en", as in the cases above, so "zh" can only be the
    // stored value.
    Prefs::shared().setString("lang", "zh");
    EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
  }
  Engine engine;
  engine.resources().setContentRoot(kContent);
  SceneObject::create("Constant").addComponent<Constant>();  // test mode
  EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
  EXPECT_EQ(Prefs::shared().getString("lang"), "zh");
}

TEST(LocalizationManagerTest, ChineseReadsTheChineseTextsAndEveryOtherLanguageTheDevicesOwnOrEnglish) {
  // The fields after the key are Chinese, English, Russian and German. The second line stops at
  // English, so a German lookup of "only" has to fall back.
  std::string table = "hello=你好=Hello@@World=Привет=Hallo\nonly=只有=Only";
  LocalizationManager german(table, "test", "de");
  EXPECT_EQ(*german.GetValue("hello"), "你好") << "the manager starts in Chinese";
  // The constructor has already read the table; this only selects which texts GetValue reads.
  german.language = "en";
  EXPECT_EQ(*german.GetValue("hello"), "Hallo");
  EXPECT_EQ(*german.GetValue("only"), "Only") << "a line without a German text gives the English one";
  // An unknown key gives a null pointer, so callers must test the result before dereferencing it.
  EXPECT_EQ(german.GetValue("missing"), nullptr);
  LocalizationManager french(table, "test", "fr");
  french.language = "en";
  // The "@@" is returned as it stands; it becomes a line break only where the text is shown.
  EXPECT_EQ(*french.GetValue("hello"), "Hello@@World");
  EXPECT_EQ(french.dic1.at("only"), "只有");
  EXPECT_EQ(french.dic2.at("only"), "Only");
}

TEST(LocalizationManagerTest, ABrokenTableLineIsLoggedByNumberAndSkipped) {
  LogCapture log;
  LocalizationManager texts("a=甲=A\nbroken\nb=乙=B\n", "lang/table", "en");
  EXPECT_EQ(texts.dic2.size(), 2u);
  EXPECT_EQ(texts.dic2.at("b"), "B");
  EXPECT_TRUE(log.contains("lang/table: line 2"));
  EXPECT_TRUE(log.contains("line 4"));
}

TEST(LocalizationManagerTest, TheToggleTurnsChineseIntoEnglishAndAnythingElseIntoChinese) {
  Engine engine;
  engine.resources().setContentRoot(kContent);
  Prefs::shared().setString("lang", "zh");
  LocalizationManager::changeLang();
  EXPECT_EQ(Prefs::shared().getString("lang"), "en");
  EXPECT_EQ(LocalizationManager::GetInstance().language, "en");
  LocalizationManager::changeLang();
  EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
  // The manager's language is "zh" here, which would toggle to "en". Ending in "zh" shows that the
  // stored value decides.
  Prefs::shared().setString("lang", "fr");
  LocalizationManager::changeLang();
  EXPECT_EQ(Prefs::shared().getString("lang"), "zh");
}

}  // namespace
}  // namespace tumble::test
