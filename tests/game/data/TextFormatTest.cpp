/*
 * Checks how a text with numbered places becomes a finished sentence: formatText puts values in,
 * and a plural choice picks its form through the PluralRules passed along. The first tests use
 * rules built by hand or none at all, so a wrong form points at the formatter. shapeOf is tested
 * beside it; it takes no values and describes the text itself, with its value numbers, choices and
 * first problem. The last test joins the parts, loading real language packs whose format call
 * brings the rules of its own language.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/data/LanguagePack.h"
#include "game/data/PluralRules.h"
#include "game/data/TextFormat.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {

// Whole numbers never reach "other" under these rules: a last digit of 1 gives "one", 2 to 4 "few"
// and the rest "many", with 11 to 14 moved to "many" by the remainder of 100. In the rules v is
// the number of decimals and i the whole part.
PluralRules russianRules() {
  PluralRules ru;
  std::string problem;
  EXPECT_TRUE(ru.add("one", "v = 0 and i % 10 = 1 and i % 100 != 11", problem)) << problem;
  EXPECT_TRUE(ru.add("few", "v = 0 and i % 10 = 2..4 and i % 100 != 12..14", problem)) << problem;
  EXPECT_TRUE(ru.add("many", "v = 0 and i % 10 = 0 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 11..14", problem))
      << problem;
  return ru;
}

TEST(TextFormatTest, ACountChoosesTheFormOfItsCategoryAndTheTextPlacesEveryValue) {
  PluralRules ru = russianRules();
  const char* coins = "{0, plural, one {# монета} few {# монеты} many {# монет} other {# монеты}}";
  struct Case {
    int count;
    const char* shown;
  };
  // 21 ends in 1 and leaves 21 of 100, so it is "one"; 11 and 111 both leave 11, so they are
  // "many" in spite of their last digit.
  for (Case c : {Case{1, "1 монета"},
                 {2, "2 монеты"},
                 {5, "5 монет"},
                 {11, "11 монет"},
                 {21, "21 монета"},
                 {22, "22 монеты"},
                 {25, "25 монет"},
                 {111, "111 монет"},
                 {0, "0 монет"}})
    EXPECT_EQ(formatText(coins, {c.count}, &ru), c.shown) << c.count;
  // The pack's word order, the values anywhere in it and inside a form.
  EXPECT_EQ(formatText("Получено достижений: {0}/{1} ({2}%)", {3, 18, 17}, &ru), "Получено достижений: 3/18 (17%)");
  // The choice reads value 1, so # is 21 while {2} inside the chosen form still gives 30. Value 0
  // is a word and needs no rules.
  EXPECT_EQ(formatText("{1, plural, one {# раз из {2}} other {# раза из {2}}} ({0})", {"x", 21, 30}, &ru),
            "21 раз из 30 (x)");
  // An exact count goes before its category; words that are no count take "other".
  EXPECT_EQ(formatText("{0, plural, =0 {none} one {# coin} other {# coins}}", {0}, nullptr), "none");
  EXPECT_EQ(formatText("{0, plural, one {# coin} other {# coins}}", {"some"}, &ru), "some coins");
  EXPECT_EQ(formatText("{0, plural, one {# coin} other {# coins}}", {1}, nullptr), "1 coins")
      << "without rules every count takes the other form";
  // -21 is looked up as 21, which is "one" here, and the sign returns when # is written.
  EXPECT_EQ(formatText("{0, plural, one {# coin} other {# coins}}", {int64_t{-21}}, &ru), "-21 coin")
      << "the rules take the count's size";
}

TEST(TextFormatTest, WhatIsNoPlaceholderOrAWellFormedChoiceStaysAsItIsWritten) {
  // A faulty choice is left whole even where a form would fit: the second text has a form for 1
  // but lacks "other". A # outside a form is an ordinary character.
  for (const char* text : {"{2} {x} { #", "{0, plural, one {# coin}}", "{0, select, a {x} other {y}}",
                           "{0, plural, one {# coin} other {# coins}", "{0, plural, one # coin other {# coins}}"})
    EXPECT_EQ(formatText(text, {1}, nullptr), text) << text;
  EXPECT_EQ(formatText("{0}% {1}", {50}, nullptr), "50% {1}") << "a value past the given ones stays";
}

TEST(TextFormatTest, TheShapeOfATextNamesItsValuesChoicesAndFirstProblem) {
  // In the outline a choice shrinks to its value's place, and in the forms # turns into that same
  // place, so "# point" reads "{0} point". Selectors and forms run in parallel.
  TextShape shape = shapeOf("Score more than {0, plural, one {# point} other {# points}}, {1} times ({2}/{1})");
  EXPECT_EQ(shape.values, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(shape.outline, "Score more than {0}, {1} times ({2}/{1})");
  ASSERT_EQ(shape.choices.size(), 1u);
  EXPECT_EQ(shape.choices[0].selectors, (std::vector<std::string>{"one", "other"}));
  EXPECT_EQ(shape.choices[0].forms, (std::vector<std::string>{"{0} point", "{0} points"}));
  EXPECT_TRUE(shape.problem.empty());
  EXPECT_EQ(shapeOf("{0, plural, one {# a} one {# b} other {c}}").problem, "the choice of {0} gives \"one\" twice");
  EXPECT_EQ(shapeOf("{0, plural, one {# a}}").problem, "the choice of {0} has no \"other\" form");
  EXPECT_NE(shapeOf("{0, select, a {x} other {y}}").problem.find("\"plural\""), std::string::npos);
  EXPECT_NE(shapeOf("{3, plural, one {x} other {y").problem.find("open"), std::string::npos);
  EXPECT_EQ(shapeOf("{x} 100% {").values, std::set<int>{});
  // Value 1 is the one counted and value 0 stands inside its form; both belong to the set.
  EXPECT_EQ(shapeOf("{1, plural, other {{0} of #}}").values, (std::set<int>{0, 1})) << "a value inside a form counts";
}

TEST(TextFormatTest, APackFormatsByTheRulesOfItsLanguage) {
  Engine engine;
  engine.resources().setContentRoot(kContent);
  auto ru = loadLangpack(engine.resources(), "lang/ru", "ru");
  auto en = loadLangpack(engine.resources(), "lang/en", "en");
  auto zh = loadLangpack(engine.resources(), "lang/zh", "zh");
  // Checked before formatting, because a count without rules would fall to "other" and the
  // failures below would mislead.
  ASSERT_TRUE(ru->plurals() && en->plurals() && zh->plurals());
  EXPECT_EQ(ru->format("coinamount", {21}), "21 монета");
  EXPECT_EQ(ru->format("coinamount", {22}), "22 монеты");
  EXPECT_EQ(ru->format("coinamount", {500}), "500 монет");
  EXPECT_EQ(en->format("coinamount", {1}), "1 coin");
  EXPECT_EQ(en->format("coinamount", {500}), "500 coins");
  EXPECT_EQ(zh->format("coinamount", {500}), "500金币");
  EXPECT_EQ(ru->format("unlockmissionscore", {5000, 3, 0}), "Больше 5000 очков за заезд, 3 раза (0/3)");
  // Two choices in one text work apart: 1 takes "one" and 5 takes "many". The count 5 shows up
  // again as a plain value in (2/5).
  EXPECT_EQ(ru->format("unlockmissionscore", {1, 5, 2}), "Больше 1 очка за заезд, 5 раз (2/5)");
  EXPECT_EQ(en->format("unlockmissionscore", {5000, 1, 0}), "Score more than 5000 points in one run, 1 time (0/1)");
  EXPECT_EQ(zh->format("achievementscount", {3, 18, 17}), "3/18 (17%) 成就已获得");
  EXPECT_EQ(en->format("achievementscount", {3, 18, 17}), "3/18 (17%) achievements earned");
  EXPECT_EQ(zh->format("labelcolon", {"得分"}), "得分：");
  EXPECT_EQ(zh->format("labelvalue", {"奖励", "自行车"}), "奖励：自行车");
}

}  // namespace
}  // namespace tumble::test
