/*
 * Runs checkLanguageContent over the shipped texts and over damaged copies of them, and compares
 * the problems it reports. The shipped folder must pass without a problem. The other tests build a
 * lang folder in a temporary directory, break chosen packs, plural rules or table rows, and look
 * for the line that names each fault. They also check that files left intact are not blamed. The
 * last test puts things that are not regular files where packs belong, which the check must report
 * without reading them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/platform/TempDir.h"
#include "engine/render/Fonts.h"
#include "game/data/LanguageCheck.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {


// The problems as text, for the failure messages and for comparing by eye.
std::vector<std::string> lines(const ContentProblems& problems) {
  std::vector<std::string> out;
  for (auto& p : problems) out.push_back(p.text());
  return out;
}

// The searched text has the form "file: path: problem", so a fragment can pin down the file, the
// key and the start of the message at once.
bool has(const ContentProblems& problems, const std::string& fragment) {
  for (auto& p : problems)
    if (p.text().find(fragment) != std::string::npos) return true;
  return false;
}

// Compares the whole file name, so a message about one pack that mentions another does not count
// against the other.
bool namesFile(const ContentProblems& problems, const std::string& file) {
  for (auto& p : problems)
    if (p.file == file) return true;
  return false;
}

/// A copy of the shipped lang folder in `dir`.
std::filesystem::path copyOfTheTexts(const TempDir& dir) {
  // The copy is flat and takes the folder's direct entries. A subfolder in lang would make
  // copy_file throw.
  std::filesystem::path lang = dir.path() / "lang";
  std::filesystem::create_directories(lang);
  for (auto& entry : std::filesystem::directory_iterator(kContent / "lang"))
    std::filesystem::copy_file(entry.path(), lang / entry.path().filename());
  return lang;
}

/// Sets `key` of the JSON file `file` (a pack, or the plural rules) to `value`; a null value
/// takes the key out.
void setMember(const std::filesystem::path& file, const std::string& key, const nlohmann::json& value) {
  std::ifstream in(file);
  // The whole document is in memory before writeFile replaces the file it came from.
  nlohmann::json j = nlohmann::json::parse(in);
  if (value.is_null())
    j.erase(key);
  else
    j[key] = value;
  writeFile(file, j.dump(2));
}

TEST(LanguageCheckTest, TheGamesPacksTableAndNamesPass) {
  Fonts fonts;
  // Asserted first, since without the font the check for missing glyphs could not be relied on.
  ASSERT_TRUE(fonts.available()) << "the tests need fonts-wqy-microhei";
  ContentProblems problems;
  checkLanguageContent(kContent, nullptr, &fonts, problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(lines(problems));
}

TEST(LanguageCheckTest, EachBrokenPackTableLineAndUndrawableCharacterIsNamed) {
  TempDir dir;
  std::filesystem::path lang = copyOfTheTexts(dir);
  writeFile(lang / "de.json", R"({"score": "Punkte", "best": 3})");  // a number, and every other key missing
  // The text breaks off after 16 characters inside a string, so the error is placed at column 17,
  // just past the end.
  writeFile(lang / "it.json", "{\"score\": \"Punti");                 // not JSON
  std::filesystem::remove(lang / "ru.json");
  writeFile(lang / "table.txt", "yes=确定=OK\n\nbroken\nclose=关闭=Close\xee\x80\x80");
  Fonts fonts;
  ASSERT_TRUE(fonts.available());
  ContentProblems problems;
  checkLanguageContent(dir.path(), nullptr, &fonts, problems);
  EXPECT_TRUE(has(problems, "lang/de.json: /best: expected a text"));
  EXPECT_TRUE(has(problems, "lang/de.json: /selectdoll: missing: the game looks this key up"));
  // The colon at the end matters: the pack also lacks longer keys such as "scorepoints", and their
  // lines would match "/score" alone.
  EXPECT_FALSE(has(problems, "lang/de.json: /score:"));
  EXPECT_TRUE(has(problems, "lang/it.json: /: not valid JSON at line 1, column 17"));
  EXPECT_TRUE(has(problems, "lang/ru.json: /: the language pack is missing"));
  EXPECT_TRUE(has(problems, "lang/table.txt: line 2: empty line"));
  EXPECT_TRUE(has(problems, "lang/table.txt: line 3: has 1 field(s)"));
  EXPECT_TRUE(has(problems, "lang/table.txt: novideo: missing"));
  EXPECT_TRUE(has(problems, "lang/table.txt: line 4 (en): the font has no glyph for U+E000"));
  EXPECT_FALSE(namesFile(problems, "lang/en.json")) << ::testing::PrintToString(lines(problems));
  EXPECT_FALSE(namesFile(problems, "lang/zh.json")) << ::testing::PrintToString(lines(problems));
}

TEST(LanguageCheckTest, ATextBuiltWrongOrWithAnotherWordForAThingIsNamed) {
  TempDir dir;
  std::filesystem::path lang = copyOfTheTexts(dir);
  setMember(lang / "de.json", "freeprop", "Neues Objekt");
  // English needs "one" and "other"; this choice lacks "other", the form every ICU plural must
  // have.
  setMember(lang / "de.json", "coinamount", "{0, plural, one {# Münze}}");
  // Russian counts also take "few" and "many", so two forms are missing here.
  setMember(lang / "ru.json", "coinamount", "{0, plural, one {# монета} other {# монет}}");
  setMember(lang / "es.json", "scorepoints", "Consigue {1} puntos");
  // Chinese has the single form "other", so "one" is a form too many, even with the same text.
  setMember(lang / "zh.json", "doflips", "{0, plural, one {空翻#次} other {空翻#次}}");
  setMember(lang / "zh.json", "labelcolon", "{0}:");
  setMember(lang / "zh.json", "hintpush", "箭头表示发射时玩偶被推出的方向");
  // Written with a full-width mark, while the game's fixed text has the half-width one. This text
  // is held to the game's own spelling and not to the rule for Chinese punctuation.
  setMember(lang / "zh.json", "bonusready", "奖励准备好了！");
  // A null value removes the Italian plural rules.
  setMember(lang / "plurals.json", "it", nullptr);
  std::ifstream table(lang / "table.txt", std::ios::binary);
  std::string rows((std::istreambuf_iterator<char>(table)), {});
  // The equals signs on both sides make the search match a whole field and not part of a longer
  // text. If the row is gone, replace throws and the test fails at once.
  const std::string close = "=Schließen=";
  rows.replace(rows.find(close), close.size(), "=Zu=");
  // The leading newline starts a new row after the last one. Its key is one the game does not look
  // up.
  writeFile(lang / "table.txt", rows + "\npaused=暂停=Paused");
  ContentProblems problems;
  // No fonts are passed, as the faults here lie in wording, forms and signs and not in glyphs.
  checkLanguageContent(dir.path(), nullptr, nullptr, problems);
  for (const char* line :
       {"lang/de.json: /freeprop: renders the noun \"prop\" without the glossary's word (falle, fallen)",
        "lang/de.json: /freeprop: \"objekt\" is not the glossary's word for the noun \"prop\"",
        "lang/de.json: /coinamount: the choice of {0} has no \"other\" form",
        "lang/ru.json: /coinamount: the choice of {0} has no \"few\" form, which ru counts take",
        "lang/ru.json: /coinamount: the choice of {0} has no \"many\" form",
        "lang/es.json: /scorepoints: shows {1} where the English text shows {0}",
        "lang/zh.json: /doflips: the choice of {0} gives \"one\", a form no zh count takes",
        "lang/zh.json: /labelcolon: half-width \":\" in Chinese text: write \"：\"",
        "lang/zh.json: /hintpush: \"玩偶\" is not the glossary's word for the noun \"doll\" (角色)",
        "lang/zh.json: /bonusready: the screens show this text as the game writes it: \"奖励准备好了!\"",
        "lang/plurals.json: /it: missing", "(de): \"Zu\" differs from lang/de.json's \"Schließen\"",
        "\"paused\" is read by nothing"})
    EXPECT_TRUE(has(problems, line)) << line << "\n" << ::testing::PrintToString(lines(problems));
  EXPECT_FALSE(has(problems, "/bonusready: half-width")) << "the game's own Chinese texts keep their signs";
  EXPECT_FALSE(namesFile(problems, "lang/en.json")) << ::testing::PrintToString(lines(problems));
}

// Each of these hung (a FIFO), aborted (a folder: the stream threw) or filled the memory (a link to
// an endless device) while the texts were checked.
TEST(LanguageCheckTest, APackOrTableThatIsNoFileIsAProblemNotAHang) {
  TempDir dir;
  std::filesystem::path lang = dir.path() / "lang";
  std::filesystem::create_directories(lang);
  for (const char* code : {"en", "ru", "zh"})
    std::filesystem::copy_file(kContent / "lang" / (std::string(code) + ".json"), lang / (std::string(code) + ".json"));
  // Opening a FIFO to read waits until something opens it to write, which nobody does here. The
  // check has to look at the file type before it opens the file.
  ASSERT_EQ(mkfifo((lang / "de.json").c_str(), 0600), 0);
  std::filesystem::create_directory(lang / "es.json");
  // Making a device node takes privileges on Linux. Without them the assertion ends the test here.
  ASSERT_EQ(mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
  // The link itself is harmless to look at, so the type has to be judged by what it leads to.
  std::filesystem::create_symlink(dir / "zero", lang / "it.json");
  // The relative target is resolved in the link's own folder, so this link points to itself.
  std::filesystem::create_symlink("table.txt", lang / "table.txt");
  ContentProblems problems;
  checkLanguageContent(dir.path(), nullptr, nullptr, problems);
  EXPECT_TRUE(has(problems, "lang/de.json: /: not a regular file (a FIFO, a device or a socket)"));
  EXPECT_TRUE(has(problems, "lang/es.json: /: a folder, not a file"));
  EXPECT_TRUE(has(problems, "lang/it.json: /: not a regular file (a FIFO, a device or a socket)"));
  EXPECT_TRUE(has(problems, "lang/table.txt: /: a link that leads round in a circle"));
  EXPECT_FALSE(has(problems, "lang/en.json")) << ::testing::PrintToString(lines(problems));
}

}  // namespace
}  // namespace tumble::test
