#include <gtest/gtest.h>

#include "game/data/TextTable.h"

namespace tumble::test {
namespace {

TEST(TextTableTest, EachLineGivesAKeyAndItsTextsAndFurtherFieldsPastTheLanguagesAreIgnored) {
  // The second line has a key and seven fields; six become texts and "extra" is dropped without a
  // problem.
  TextTable t = TextTable::parse("yes=确定=OK\nwait=稍候=Wait=Ждите=Warte=Espera=Attendi=extra");
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_TRUE(t.problems.empty());
  EXPECT_EQ(t.rows[0].key, "yes");
  EXPECT_EQ(t.rows[0].texts, (std::vector<std::string>{"确定", "OK"}));
  EXPECT_EQ(t.rows[1].texts.size(), 6u);
  EXPECT_EQ(t.rows[1].texts[3], "Warte");
  EXPECT_EQ(t.rows[1].line, 2);
}

TEST(TextTableTest, ALineThatBreaksTheFormatIsLeftOutWithItsNumberAndTheLinesAfterItKeepTheirKeys) {
  struct Case {
    const char* text;
    std::vector<std::string> keys;
    std::vector<int> badLines;
  };
  for (const Case& c : std::vector<Case>{
           {"a=甲=A\n\nb=乙=B", {"a", "b"}, {2}},                // an empty line
           {"a=甲=A\nb=乙\nc=丙=C", {"a", "c"}, {2}},            // two fields
           {"a=甲=A\nnothing\nc=丙=C", {"a", "c"}, {2}},         // no '=' at all
           {"a=甲=A\nb=乙=B\n", {"a", "b"}, {3}},                // a line feed after the last line
           {"a=甲=A\na=又=Again\nb=乙=B", {"a", "b"}, {2}},      // a repeated key: the first stays
           {"=甲=A\nb=乙=B", {"b"}, {1}},                        // no key
           {"a=甲=A\r\nb=乙=B\r\n", {"a", "b"}, {3}},            // CR LF line ends
           {"", {}, {1}},
           {"a=甲=A\nb=\xff=B\nc=丙=C", {"a", "c"}, {2}},        // a byte that is no UTF-8
           {"a=\xe4\xb8=A\nc=丙=C", {"c"}, {1}},                // a character cut short
           {"a=\xc0\xaf=A\nc=丙=C", {"c"}, {1}},                // an overlong '/'
           {"a=\xed\xa0\x80=A\nc=丙=C", {"c"}, {1}},           // a surrogate
           {"a=\xf4\x90\x80\x80=A\nc=丙=C", {"c"}, {1}},      // past U+10FFFF
           {"a=\xf0\x9f\x98\x80=A", {"a"}, {}},                // four bytes, well formed
       }) {
    TextTable t = TextTable::parse(c.text);
    std::vector<std::string> keys;
    for (auto& r : t.rows) keys.push_back(r.key);
    std::vector<int> bad;
    for (auto& p : t.problems) bad.push_back(p.line);
    EXPECT_EQ(keys, c.keys) << c.text;
    EXPECT_EQ(bad, c.badLines) << c.text;
  }
  EXPECT_EQ(TextTable::parse("a=甲=A\r\n").rows[0].texts[1], "A") << "no carriage return in a text";
  EXPECT_EQ(TextTable::parse("ok=\xe5\xa5\xbd\xff=Good").problems.at(0).problem, "is not valid UTF-8 (byte 7 of the line)");
}

TEST(TextTableTest, DoubleAtSignsBecomeLineBreaks) {
  EXPECT_EQ(TextTable::lineBreaks("Hello@@World"), "Hello\nWorld");
  // Pairs are taken from the left: the first two of "@@@" become the break and the third stays, as
  // does the single one at the end.
  EXPECT_EQ(TextTable::lineBreaks("a@@@b@"), "a\n@b@");
  EXPECT_EQ(TextTable::lineBreaks(""), "");
}

}  // namespace
}  // namespace tumble::test
