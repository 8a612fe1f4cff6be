/*
 * Checks that plural rules read from JSON pick the right word form for a count, and that broken
 * rules are reported without spoiling the rest. PluralTable::parse turns the text into rules by
 * language code and collects problems by path; find then gives the rules that categoryOf applies
 * to a count. The first test runs the shipped file, the second a text with deliberate mistakes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/data/PluralRules.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {

PluralTable shippedPluralRules() {
  // Opened as binary so that the parser gets the bytes exactly as they are in the file.
  std::ifstream in(kContent / "lang" / "plurals.json", std::ios::binary);
  return PluralTable::parse(std::string((std::istreambuf_iterator<char>(in)), {}));
}

TEST(PluralRulesTest, TheShippedRulesGiveEachLanguagesFormOfACount) {
  PluralTable table = shippedPluralRules();
  EXPECT_TRUE(table.problems.empty());
  struct Case {
    const char* code;
    int64_t count;
    const char* category;
  };
  // Russian goes by the last digits: 21 gives one and 22 few, but 11 to 14 give many, and so do
  // 111 and 112. A negative count is judged by its size, so -21 behaves like 21. In Spanish
  // exactly 1000000 gives many while 1000001 falls back to other.
  for (Case c : {Case{"ru", 1, "one"},     {"ru", 2, "few"},        {"ru", 4, "few"},        {"ru", 5, "many"},
                 {"ru", 11, "many"},       {"ru", 12, "many"},      {"ru", 14, "many"},      {"ru", 21, "one"},
                 {"ru", 22, "few"},        {"ru", 25, "many"},      {"ru", 111, "many"},     {"ru", 112, "many"},
                 {"ru", 0, "many"},        {"ru", 101, "one"},      {"ru", 10000, "many"},   {"en", 1, "one"},
                 {"en", 0, "other"},       {"en", 21, "other"},     {"de", 1, "one"},        {"de", 2, "other"},
                 {"es", 1, "one"},         {"es", 0, "other"},      {"es", 1000000, "many"}, {"es", 2000000, "many"},
                 {"es", 1000001, "other"}, {"it", 1000000, "many"}, {"it", 7, "other"},      {"zh", 1, "other"},
                 {"zh", 2, "other"},       {"ru", -21, "one"}}) {
    const PluralRules* rules = table.find(c.code);
    ASSERT_TRUE(rules) << c.code;
    EXPECT_EQ(rules->categoryOf(c.count), c.category) << c.code << " " << c.count;
  }
  // The list includes other although no Russian count above leads to it.
  EXPECT_EQ(table.find("ru")->categories(), (std::vector<std::string_view>{"one", "few", "many", "other"}));
  EXPECT_EQ(table.find("zh")->categories(), (std::vector<std::string_view>{"other"}));
}

TEST(PluralRulesTest, ABrokenRuleIsNamedWithItsPathAndTheLanguageKeepsItsOtherRules) {
  // In xx only one and zero are well formed. The rest fail in different ways, so each kind of
  // mistake has a path of its own to be found under.
  PluralTable table = PluralTable::parse(R"({
    "xx": {"one": "i = 1 and v = 0", "few": "i % = 2", "many": "q = 5", "other": "n = 3", "lots": "n = 7",
           "zero": "n = 0 @integer 0", "two": 2},
    "yy": "one",
    "zz": {"one": "n = 1 or", "few": "n = 4..2", "many": "n % 10 = 5 foo"}
  })");
  // Gives the message reported for a path, or an empty string if there is none, so comparing with
  // "" asks whether a problem was reported at all.
  auto problemAt = [&](const std::string& path) {
    for (auto& [p, problem] : table.problems)
      if (p == path) return problem;
    return std::string();
  };
  EXPECT_NE(problemAt("/xx/few"), "") << "a modulo without its number";
  EXPECT_NE(problemAt("/xx/many"), "") << "an unknown operand";
  EXPECT_NE(problemAt("/xx/other").find("takes no condition"), std::string::npos);
  EXPECT_NE(problemAt("/xx/lots").find("no plural category"), std::string::npos);
  EXPECT_NE(problemAt("/xx/two").find("condition text"), std::string::npos);
  EXPECT_NE(problemAt("/yy"), "");
  EXPECT_NE(problemAt("/zz/one"), "") << "a condition cut short";
  EXPECT_NE(problemAt("/zz/few"), "") << "a range that runs backwards";
  EXPECT_NE(problemAt("/zz/many"), "") << "words after the condition";
  const PluralRules* xx = table.find("xx");
  ASSERT_TRUE(xx);
  EXPECT_EQ(xx->categoryOf(1), "one");
  EXPECT_EQ(xx->categoryOf(0), "zero") << "samples after @ only illustrate";
  // The rules for few and many were dropped, and the condition on other is reported but does not
  // disable it, so 3 ends in the fallback form.
  EXPECT_EQ(xx->categoryOf(3), "other");
  EXPECT_EQ(PluralTable::parse("[1, 2]").problems.size(), 1u);
  EXPECT_EQ(PluralRules().categoryOf(1), "other") << "no rules: every count takes the other form";
}

}  // namespace
}  // namespace tumble::test
