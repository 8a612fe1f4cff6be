/*
 * Checks language packs from parsing to the captions on screen. The first tests need no engine:
 * they cover broken input, the choice of a pack's name, placeholder filling and the files in the
 * content folder. The later ones use an engine pointed at that folder and read texts through
 * selectedLangpack(), or hand a small pack to IngameMultilang. An absent key gives an empty text
 * throughout, and no error is raised for it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Label.h"
#include "game/ui/IngameMultilang.h"
#include "game/ui/LanguagePack.h"

namespace tumble::test {
namespace {

const std::filesystem::path kContent = std::filesystem::path(TUMBLE_SOURCE_DIR) / "content";

TEST(LanguagePackTest, AMissingKeyIsEmptyAndABrokenPackLosesOnlyWhatCannotBeRead) {
  LogCapture log;
  // The number under "count" is not a text, so that entry is dropped and the log names the source,
  // while "score" beside it survives.
  LanguagePack pack = LanguagePack::parse(R"({"score": "Score", "count": 3})", "test");
  EXPECT_EQ(pack.text("score"), "Score");
  EXPECT_EQ(pack.text("nothere"), "");
  EXPECT_FALSE(pack.has("count"));
  EXPECT_TRUE(log.contains("test"));
  // JSON cut off in the middle gives an empty pack and a log line instead of an exception.
  LanguagePack broken = LanguagePack::parse("{\"score\": ", "broken.json");
  EXPECT_EQ(broken.size(), 0u);
  EXPECT_TRUE(log.contains("broken.json"));
}

TEST(LanguagePackTest, TheChineseChoiceWinsThenTheSystemLanguageDecides) {
  struct Case {
    const char* lang;
    const char* system;
    const char* pack;
  };
  // A stored "zh" beats the system language, but a stored "en" does not: with a German system it
  // still gives lang/de. Systems without a pack, such as "fr" or an empty name, fall back to
  // lang/en.
  for (Case c : {Case{"zh", "de", "lang/zh"}, {"en", "de", "lang/de"}, {"", "it", "lang/it"}, {"en", "ru", "lang/ru"},
                 {"en", "es", "lang/es"}, {"en", "fr", "lang/en"}, {"", "", "lang/en"}})
    EXPECT_EQ(langpackName(c.lang, c.system), c.pack) << c.lang << " " << c.system;
}

TEST(LanguagePackTest, PlaceholdersAreFilledInOrderAndOtherBracesStay) {
  EXPECT_EQ(fillPlaceholders("more than {0} points, {1} times", {"5000", "3"}), "more than 5000 points, 3 times");
  EXPECT_EQ(fillPlaceholders("{1}/{0}", {"a", "b"}), "b/a");
  // With one argument only {0} can be filled, so {2} is out of range and stays as written, as do a
  // name in braces and a lone brace.
  EXPECT_EQ(fillPlaceholders("{2} {x} {", {"a"}), "{2} {x} {");
}

TEST(LanguagePackTest, ThePacksInTheContentFolderCarryTheSameKeys) {
  auto keys = [](const char* file) {
    std::ifstream in(kContent / "lang" / file);
    nlohmann::json j = nlohmann::json::parse(in);
    std::set<std::string> out;
    for (auto& [k, v] : j.items()) {
      // Parsing drops values that are not strings, so such a key would be present in the file yet
      // read as empty.
      EXPECT_TRUE(v.is_string()) << file << " " << k;
      if (static_cast<unsigned char>(k[0]) < 0x80) out.insert(k);  // the Chinese pack's own keys aside
    }
    return out;
  };
  // Compares whole sets, so a key found in only one of the two files fails whichever side lacks
  // it.
  EXPECT_EQ(keys("en.json"), keys("zh.json"));
}

TEST(LanguagePackTest, TheTextTableHasAKeyAChineseAndAnEnglishTextOnEveryLine) {
  // Binary mode keeps the line ends as they are in the file, which the check of the last character
  // relies on.
  std::ifstream in(kContent / "lang" / "table.txt", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(all.empty());
  EXPECT_NE(all.back(), '\n') << "no line feed after the last line";
  std::set<std::string> seen;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    std::string line = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // For "k=x=y", a is 1 and b is 3, and the key is "k". Without a first equals sign b is npos as
    // well, so one check covers both.
    size_t a = line.find('='), b = a == std::string::npos ? a : line.find('=', a + 1);
    EXPECT_NE(b, std::string::npos) << line;
    EXPECT_TRUE(seen.insert(line.substr(0, a)).second) << "keys are unique: " << line;
    // The last line has no line feed after it, so the loop ends here once that line has been
    // checked.
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

struct SelectedPackTest : ::testing::Test {
  Engine engine;
  void SetUp() override { engine.resources().setContentRoot(kContent); }
};

TEST_F(SelectedPackTest, ChineseWhenTheStoredLanguageIsChinese) {
  // Must be set before the first selectedLangpack() call, because that call fixes the pack and a
  // later change has no effect.
  Prefs::shared().setString("lang", "zh");
  EXPECT_EQ(selectedLangpack().text("score"), "得分");
  Prefs::shared().setString("lang", "en");
  EXPECT_EQ(selectedLangpack().text("score"), "得分") << "the pack is chosen once per run";
}

TEST_F(SelectedPackTest, ALanguageWithoutItsOwnPackReadsEnglish) {
  SystemInfo::shared().overrideLanguage("de");
  EXPECT_EQ(selectedLangpack().text("score"), "Score");
}

TEST_F(SelectedPackTest, TheInGameCaptionsTakeTheirKeysAndScoreAndBestAColon) {
  SceneObject& o = SceneObject::create("Texts");
  auto& texts = o.addComponent<IngameMultilang>();
  auto& score = SceneObject::create("S", &o.transform()).addComponent<Label>();
  auto& best = SceneObject::create("B", &o.transform()).addComponent<Label>();
  auto& air = SceneObject::create("A", &o.transform()).addComponent<Label>();
  texts.lbScore = &score;
  texts.lbBest = &best;
  texts.lbair = &air;
  // The colon after score and best is added by ChangeLanguage and is not part of the pack's text;
  // "airtimescore" is shown as it stands.
  texts.ChangeLanguage(LanguagePack({{"score", "Punkte"}, {"best", "Rekord"}, {"airtimescore", "Luft"}}));
  EXPECT_EQ(score.text(), "Punkte:");
  EXPECT_EQ(best.text(), "Rekord:");
  EXPECT_EQ(air.text(), "Luft");
  // An empty pack must clear the caption; keeping "Luft" would leave a text of the former language
  // on screen.
  texts.ChangeLanguage(LanguagePack());
  EXPECT_EQ(air.text(), "") << "a key missing from the pack shows an empty text";
}

}  // namespace
}  // namespace tumble::test
