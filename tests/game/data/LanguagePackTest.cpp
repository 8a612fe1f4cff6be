/*
 * Follows a text from the pack file to the label on the screen. The first tests parse packs and
 * look up keys, with the fallback to English and the log line that goes with it. Then come the
 * choice of a pack from the stored and the system language, the filling of placeholders and the
 * shipped files themselves. The later tests show that selectedLangpack and the GameFlowData
 * component agree on one pack, chosen once per engine run, so a test that needs another choice
 * starts a new engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Label.h"
#include "game/data/GameFlowData.h"
#include "game/data/LangKeys.h"
#include "game/data/TextTable.h"
#include "game/ui/IngameMultilang.h"
#include "game/data/LanguagePack.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {


TEST(LanguagePackTest, AMissingKeyIsEmptyAndABrokenPackLosesOnlyWhatCannotBeRead) {
  // The capture has to exist before the parse, or the lines logged there would be missed.
  LogCapture log;
  // "count" is a number and not a text, so it is dropped with a log line that names the pack,
  // while "score" stays readable.
  LanguagePack pack = LanguagePack::parse(R"({"score": "Score", "count": 3})", "test");
  EXPECT_EQ(pack.text("score"), "Score");
  EXPECT_EQ(pack.text("nothere"), "");
  EXPECT_FALSE(pack.has("count"));
  EXPECT_TRUE(log.contains("test"));
  LanguagePack broken = LanguagePack::parse("{\"score\": ", "broken.json");
  EXPECT_EQ(broken.size(), 0u);
  EXPECT_TRUE(log.contains("broken.json"));
}

TEST(LanguagePackTest, AKeyAPackLacksShowsTheEnglishTextAndIsLoggedOnce) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "lang");
  writeFile(dir.path() / "lang" / "en.json", R"({"score": "Score", "play": "Play", "taptostart": "Tap"})");
  writeFile(dir.path() / "lang" / "de.json", R"({"score": "Punkte"})");
  writeFile(dir.path() / "lang" / "zh.json", R"({"score": "得分", "taptostart": "点击"})");
  Engine run;
  run.resources().setContentRoot(dir.path());
  LogCapture log;
  auto de = loadLangpack(run.resources(), "lang/de", "de");
  EXPECT_EQ(de->text("score"), "Punkte");
  EXPECT_EQ(de->text("play"), "Play") << "the English text, not an empty label";
  // Asked a second time on purpose: the count below must still be 1.
  EXPECT_EQ(de->text("play"), "Play");
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const std::string& l) { return l.find("de has no key \"play\"") != std::string::npos; }),
            1)
      << "logged once";
  EXPECT_TRUE(log.contains("shows the English text"));
  EXPECT_EQ(de->text("nowhere"), "") << "a key no pack has";
  // The Chinese pack's own keys fall back on the common key, then on English.
  auto zh = loadLangpack(run.resources(), "lang/zh", "zh");
  // With two keys the first is tried, then the second in the same pack, and then English. Here
  // "taptostart" is in the Chinese pack. In the next line neither key is, so "Play" comes from the
  // English pack.
  EXPECT_EQ(zh->text("点击开始", "taptostart"), "点击");
  EXPECT_EQ(zh->text("开始游戏", "play"), "Play");
  EXPECT_TRUE(log.contains("zh has no key \"点击开始\""));
  // The English pack has nothing to fall back on, so a key it lacks gives an empty text and a
  // different log line.
  auto en = loadLangpack(run.resources(), "lang/en", "en");
  EXPECT_EQ(en->text("nowhere"), "");
  EXPECT_TRUE(log.contains("en has no key \"nowhere\"; its label shows empty"));
}

TEST(LanguagePackTest, TheChineseChoiceWinsThenTheSystemLanguageDecides) {
  struct Case {
    const char* lang;
    const char* system;
    const char* pack;
  };
  // A stored "zh" wins over any system language listed here. With "en" or nothing stored the
  // system language decides, and one without a pack, such as "fr", gives "en".
  for (Case c : {Case{"zh", "de", "zh"}, {"en", "de", "de"}, {"", "it", "it"}, {"en", "ru", "ru"}, {"en", "es", "es"},
                 {"en", "fr", "en"}, {"", "", "en"}, {"zh", "", "zh"}})
    EXPECT_EQ(langpackCode(c.lang, c.system), c.pack) << c.lang << " " << c.system;
}

TEST(LanguagePackTest, PlaceholdersAreFilledInOrderAndOtherBracesStay) {
  EXPECT_EQ(fillPlaceholders("more than {0} points, {1} times", {"5000", "3"}), "more than 5000 points, 3 times");
  // The number picks the value by its place in the list, not by the order in which the
  // placeholders appear.
  EXPECT_EQ(fillPlaceholders("{1}/{0}", {"a", "b"}), "b/a");
  // One value is given, so {2} has none and stays as it is, like the braces that hold no number.
  EXPECT_EQ(fillPlaceholders("{2} {x} {", {"a"}), "{2} {x} {");
}

TEST(LanguagePackTest, TheSixPacksCarryTheSameKeysAndTheTableKeepsItsFormat) {
  auto keys = [](std::string_view code) {
    std::ifstream in(kContent / "lang" / (std::string(code) + ".json"));
    nlohmann::json j = nlohmann::json::parse(in);
    std::set<std::string> out;
    for (auto& [k, v] : j.items()) {
      EXPECT_TRUE(v.is_string()) << code << " " << k;
      // A first byte of 0x80 or more starts a character outside ASCII, which marks the keys
      // written in Chinese. The cast is needed because a signed char would make such a byte
      // negative and let it through.
      if (static_cast<unsigned char>(k[0]) < 0x80) out.insert(k);  // the Chinese pack's own keys aside
    }
    return out;
  };
  // Sets are compared, so the order of keys in a file does not matter, but one missing or extra
  // key does.
  for (std::string_view code : kLangpackCodes) EXPECT_EQ(keys(code), keys("en")) << code;
  std::ifstream in(kContent / "lang" / "table.txt", std::ios::binary);
  TextTable table = TextTable::parse(std::string((std::istreambuf_iterator<char>(in)), {}));
  EXPECT_EQ(table.rows.size(), std::size(langkeys::kTable)) << "a row for each key the game reads, and no other";
  for (auto& p : table.problems) ADD_FAILURE() << "table.txt line " << p.line << " " << p.problem;
  for (auto& row : table.rows) EXPECT_EQ(row.texts.size(), std::size(kTextTableColumns)) << row.key;
}

TEST(LanguagePackTest, TheChinesePackKeepsTheGamesFixedChineseTexts) {
  Engine engine;
  engine.resources().setContentRoot(kContent);
  auto zh = loadLangpack(engine.resources(), "lang/zh", "zh");
  // The texts must match to the byte. "bonusready" ends in a half-width mark and "rewardentering"
  // in a row of full stops, which Chinese typography would not use.
  for (auto [key, text] : {std::pair{"noitem", "无道具"}, {"videounlockdoll", "是否观看视频解锁角色"},
                           {"videounlockvehicle", "是否观看视频解锁车辆"}, {"videounlockprop", "是否观看视频解锁道具"},
                           {"videounlocklevel", "是否观看视频解锁当前地图并且获得10000金币"},
                           {"rewardentering", "成功获得奖励，正在进入中....."}, {"claim", "领取"}, {"claimed", "已领取"},
                           {"bonusready", "奖励准备好了!"}, {"collect", "获取"}, {"onlinereward", "在线奖励"}})
    EXPECT_EQ(zh->text(key), text) << key;
}

// A new engine for each test lets the pack be chosen afresh, from the real content.
struct SelectedPackTest : ::testing::Test {
  Engine engine;
  void SetUp() override { engine.resources().setContentRoot(kContent); }
};

TEST_F(SelectedPackTest, ChineseWhenTheStoredLanguageIsChinese) {
  Prefs::shared().setString("lang", "zh");
  EXPECT_EQ(selectedLangpack().text("score"), "得分");
  // Changing the stored language after the first lookup has no effect in this run.
  Prefs::shared().setString("lang", "en");
  EXPECT_EQ(selectedLangpack().text("score"), "得分") << "the pack is chosen once per run";
}

TEST(SelectedPack, EachWesternSystemLanguageGetsItsOwnPackAndAnyOtherEnglish) {
  struct Case {
    const char* system;
    const char* code;
  };
  // The region and the encoding are left out of account: "de_DE.UTF-8" gives "de" and "es_MX"
  // gives "es".
  for (Case c : {Case{"de_DE.UTF-8", "de"}, {"ru", "ru"}, {"es_MX", "es"}, {"it", "it"}, {"fr_FR", "en"}, {"", "en"}}) {
    // The choice lasts for a run, so each case needs its own engine. The stored "en" leaves the
    // decision to the system language.
    Engine run;
    run.resources().setContentRoot(kContent);
    Prefs::shared().setString("lang", "en");
    SystemInfo::shared().overrideLanguage(c.system);
    EXPECT_EQ(selectedLangpack().code(), c.code) << c.system;
    EXPECT_FALSE(selectedLangpack().text("score").empty()) << c.system;
  }
}

TEST(SelectedPack, TheCatalogueReadsAllSixPacksAndKeepsAChoiceMadeBeforeIt) {
  {
    // The block ends this engine's life before the second one below is made.
    Engine run;
    run.resources().setContentRoot(kContent);
    Prefs::shared().setString("lang", "en");
    SystemInfo::shared().overrideLanguage("ru");
    auto& data = SceneObject::create("GameFlowData").addComponent<GameFlowData>();
    ASSERT_TRUE(data.selectedLangpack);
    EXPECT_EQ(data.selectedLangpack, data.langRUS);
    // Both ways to the pack must lead to the same object and not to two equal copies.
    EXPECT_EQ(&selectedLangpack(), data.langRUS.get());
    for (auto* pack : {&data.langEN, &data.langRUS, &data.langGER, &data.langSPN, &data.langITA, &data.langCN})
      EXPECT_GT((*pack)->size(), 50u) << (*pack)->code();
    EXPECT_EQ(data.langCN->text("score"), "得分");
    EXPECT_EQ(data.langGER->text("score"), "Punkte");
  }
  // The pack was read before the catalogue came: the catalogue keeps it.
  Engine run;
  run.resources().setContentRoot(kContent);
  Prefs::shared().setString("lang", "zh");
  // This first lookup makes the choice. The preference is then changed to "en" before the
  // component exists, so a component that chose for itself would end up with another pack.
  EXPECT_EQ(selectedLangpack().code(), "zh");
  Prefs::shared().setString("lang", "en");
  auto& data = SceneObject::create("GameFlowData").addComponent<GameFlowData>();
  EXPECT_EQ(data.selectedLangpack, data.langCN) << "the pack is chosen once per run";
}

TEST(SelectedPack, AMissingPackFileGivesEnglishTextsAndALogLine) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "lang");
  // The folder holds the English pack alone, while the system asks for Italian.
  writeFile(dir.path() / "lang" / "en.json", R"({"score": "Score"})");
  Engine run;
  run.resources().setContentRoot(dir.path());
  Prefs::shared().setString("lang", "en");
  SystemInfo::shared().overrideLanguage("it");
  LogCapture log;
  auto& data = SceneObject::create("GameFlowData").addComponent<GameFlowData>();
  // The selection is the English pack object itself, and not an empty Italian pack that falls back
  // key by key.
  EXPECT_EQ(data.selectedLangpack, data.langEN);
  EXPECT_EQ(selectedLangpack().text("score"), "Score");
  EXPECT_TRUE(log.contains("lang/it"));
}

TEST_F(SelectedPackTest, TheInGameCaptionsTakeTheirKeysAndScoreAndBestTheColonOfThePack) {
  SceneObject& o = SceneObject::create("Texts");
  auto& texts = o.addComponent<IngameMultilang>();
  auto& score = SceneObject::create("S", &o.transform()).addComponent<Label>();
  auto& best = SceneObject::create("B", &o.transform()).addComponent<Label>();
  auto& air = SceneObject::create("A", &o.transform()).addComponent<Label>();
  texts.lbScore = &score;
  texts.lbBest = &best;
  texts.lbair = &air;
  // "labelcolon" is a pattern whose {0} takes the caption, so "Punkte" becomes "Punkte:". The air
  // time caption is shown without it. The pack is a temporary that is gone after the call, so the
  // labels must hold their own text.
  texts.ChangeLanguage(
      LanguagePack({{"score", "Punkte"}, {"best", "Rekord"}, {"airtimescore", "Luft"}, {"labelcolon", "{0}:"}}));
  EXPECT_EQ(score.text(), "Punkte:");
  EXPECT_EQ(best.text(), "Rekord:");
  EXPECT_EQ(air.text(), "Luft");
  texts.ChangeLanguage(LanguagePack({{"score", "得分"}, {"best", "最高"}, {"labelcolon", "{0}："}}));
  EXPECT_EQ(score.text(), "得分：") << "a full-width colon in Chinese";
  EXPECT_EQ(best.text(), "最高：");
  // With an empty pack the caption has to be cleared, not left at its earlier text.
  texts.ChangeLanguage(LanguagePack());
  EXPECT_EQ(air.text(), "") << "a key missing from the pack shows an empty text";
}

}  // namespace
}  // namespace tumble::test
