#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "engine/platform/TempDir.h"
#include "engine/render/Fonts.h"
#include "game/data/LanguageCheck.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {


std::vector<std::string> lines(const ContentProblems& problems) {
  std::vector<std::string> out;
  for (auto& p : problems) out.push_back(p.text());
  return out;
}

bool has(const ContentProblems& problems, const std::string& fragment) {
  for (auto& p : problems)
    if (p.text().find(fragment) != std::string::npos) return true;
  return false;
}

TEST(LanguageCheckTest, TheGamesPacksTableAndNamesPass) {
  Fonts fonts;
  ASSERT_TRUE(fonts.available()) << "the tests need fonts-wqy-microhei";
  ContentProblems problems;
  checkLanguageContent(kContent, nullptr, &fonts, problems);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(lines(problems));
}

TEST(LanguageCheckTest, EachBrokenPackTableLineAndUndrawableCharacterIsNamed) {
  TempDir dir;
  std::filesystem::path lang = dir.path() / "lang";
  std::filesystem::create_directories(lang);
  for (const char* code : {"en", "ru", "de", "es", "it", "zh"})
    std::filesystem::copy_file(kContent / "lang" / (std::string(code) + ".json"), lang / (std::string(code) + ".json"));
  writeFile(lang / "de.json", R"({"score": "Punkte", "best": 3})");  // a number, and every other key missing
  writeFile(lang / "it.json", "{\"score\": \"Punti");                 // not JSON
  std::filesystem::remove(lang / "ru.json");
  writeFile(lang / "table.txt", "yes=确定=OK\n\nbroken\nclose=关闭=Close\xee\x80\x80");
  Fonts fonts;
  ASSERT_TRUE(fonts.available());
  ContentProblems problems;
  checkLanguageContent(dir.path(), nullptr, &fonts, problems);
  EXPECT_TRUE(has(problems, "lang/de.json: /best: expected a text"));
  EXPECT_TRUE(has(problems, "lang/de.json: /selectdoll: missing: the game looks this key up"));
  EXPECT_FALSE(has(problems, "lang/de.json: /score:"));
  EXPECT_TRUE(has(problems, "lang/it.json: /: not valid JSON at line 1, column 17"));
  EXPECT_TRUE(has(problems, "lang/ru.json: /: the language pack is missing"));
  EXPECT_TRUE(has(problems, "lang/table.txt: line 2: empty line"));
  EXPECT_TRUE(has(problems, "lang/table.txt: line 3: has 1 field(s)"));
  EXPECT_TRUE(has(problems, "lang/table.txt: novideo: missing"));
  EXPECT_TRUE(has(problems, "lang/table.txt: line 4 (en): the font has no glyph for U+E000"));
  EXPECT_FALSE(has(problems, "lang/en.json")) << ::testing::PrintToString(lines(problems));
  EXPECT_FALSE(has(problems, "lang/zh.json")) << ::testing::PrintToString(lines(problems));
}

// Each of these hung (a FIFO), aborted (a folder: the stream threw) or filled the memory (a link to
// an endless device) while the texts were checked.
TEST(LanguageCheckTest, APackOrTableThatIsNoFileIsAProblemNotAHang) {
  TempDir dir;
  std::filesystem::path lang = dir.path() / "lang";
  std::filesystem::create_directories(lang);
  for (const char* code : {"en", "ru", "zh"})
    std::filesystem::copy_file(kContent / "lang" / (std::string(code) + ".json"), lang / (std::string(code) + ".json"));
  ASSERT_EQ(mkfifo((lang / "de.json").c_str(), 0600), 0);
  std::filesystem::create_directory(lang / "es.json");
  ASSERT_EQ(mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
  std::filesystem::create_symlink(dir / "zero", lang / "it.json");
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
