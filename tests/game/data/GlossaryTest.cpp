/*
 * Covers the glossary that keeps translations to agreed words, from parsing its JSON to judging a
 * text. Patterns are tried against words first, then whole translations are checked against the
 * English text they render, and last a faulty glossary is parsed. Parsing reports faults as pairs
 * of path and message in a list the caller passes in, so one pass can name several.
 */
#include <gtest/gtest.h>

#include "game/data/Glossary.h"

namespace tumble::test {
namespace {

// Under each term, "en" lists the words that name it in an English text, "words" the patterns
// wanted in a language and "avoid" the patterns ruled out there. "mayOmit" lists text keys that
// may leave the term out.
const char* kSmallGlossary = R"({
  "nouns": {
    "prop": {"en": ["prop", "props"],
             "words": {"de": ["falle", "fallen"], "ru": ["ловушк*"], "zh": ["道具"]},
             "avoid": {"de": ["objekt*"], "zh": ["物品"]}},
    "coin": {"en": ["coin", "coins"], "words": {"de": ["*münze", "*münzen"], "ru": ["монет*"], "zh": ["金币"]}}
  },
  "verbs": {
    "launch": {"en": ["launch"], "words": {"de": ["start*"], "ru": ["пуск*"], "zh": ["发射"]}, "mayOmit": ["dismount"]}
  }
})";

Glossary smallGlossary() {
  std::vector<std::pair<std::string, std::string>> problems;
  Glossary g = Glossary::parse(kSmallGlossary, {"en", "de", "ru", "zh"}, problems);
  // The message is built just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front().first << ": " << problems.front().second;
  return g;
}

// A bare pattern must equal a whole word, so "falle" misses "FALLEN". A star lets the word go on
// at that end: "*münzen" finds "Gratis-Münzen" but not "Münzenregen", which runs on after it.
// Chinese has no spaces between words, so its patterns match anywhere in the text. Ignoring case
// also covers Cyrillic and accented letters.
TEST(GlossaryTest, WordsMatchWithoutCaseAsWholeWordsBeginningsEndingsOrCharacters) {
  struct Case {
    const char* text;
    const char* pattern;
    bool found;
  };
  for (Case c : {Case{"Neue Falle", "falle", true},
                 {"Neue FALLEN", "falle", false},
                 {"Fallen", "falle*", true},
                 {"Gratis-Münzen", "*münzen", true},
                 {"Münzenregen", "*münzen", false},
                 {"Münzenregen", "*münz*", true},
                 {"Новая ЛОВУШКА", "ловушк*", true},
                 {"Ёлка", "ёлка", true},
                 {"ÉPOCA", "época", true},
                 {"选择道具", "道具", true},
                 {"选择角色", "道具", false},
                 {"Props", "prop", false}}) {
    EXPECT_EQ(Glossary::mentions(c.text, c.pattern), c.found) << c.text << " / " << c.pattern;
  }
}

TEST(GlossaryTest, ATermTheEnglishNamesWantsTheLanguagesWordAndNoWordItRulesOut) {
  Glossary g = smallGlossary();
  EXPECT_TRUE(g.check("freeprop", "New prop", "Neue Falle", "de").empty());
  // One text can earn two complaints for one noun: the wanted word is missing, and a ruled-out
  // word stands in its place.
  std::vector<std::string> other = g.check("freeprop", "New prop", "Neues Objekt", "de");
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[0], "renders the noun \"prop\" without the glossary's word (falle, fallen)");
  EXPECT_EQ(other[1], "\"objekt\" is not the glossary's word for the noun \"prop\" (falle, fallen)");
  EXPECT_EQ(g.check("hint", "Tap the coins", "Tippe auf die Objekte", "de").size(), 2u)
      << "the coin word is missing, and a ruled-out word counts wherever it stands";
  EXPECT_TRUE(g.check("dismount", "Launch!", "Los!", "de").empty()) << "a key that may leave the word out";
  // The same verb under a key that "mayOmit" does not list: "Tippen" holds no word matching
  // "start*", which gives one complaint.
  EXPECT_EQ(g.check("hintlaunch", "Tap to launch", "Tippen", "de").size(), 1u);
  EXPECT_TRUE(g.check("none", "None", "Nichts", "de").empty()) << "no term named";
  EXPECT_EQ(g.check("selectprop", "Choose a prop", "选择物品", "zh").size(), 2u);
  // Words inside plural forms count too: "coins" names the noun, and "монета" fits "монет*".
  EXPECT_TRUE(g.check("coinamount", "{0, plural, one {# coin} other {# coins}}",
                      "{0, plural, one {# монета} few {# монеты} many {# монет} other {# монеты}}", "ru")
                  .empty());
  EXPECT_TRUE(g.check("freeprop", "New prop", "Neues Objekt", "it").empty())
      << "a language the glossary has no word for";
  // This asks for ruled-out words without an English text to compare. The answer gives the word
  // without its star, and the noun it belongs to.
  EXPECT_EQ(g.avoided("Neues Objekt", "de"), (std::vector<std::string>{"objekt (prop)"}));
  EXPECT_TRUE(g.avoided("Neue Falle", "de").empty());
}

TEST(GlossaryTest, AGlossaryThatLacksALanguageOrKnowsNoKeyIsNamedWithItsPath) {
  std::vector<std::pair<std::string, std::string>> problems;
  // Each entry has a different fault, and all of them must be reported from a single parse.
  Glossary::parse(R"({"nouns": {"doll": {"en": ["doll"], "words": {"de": ["puppe"]}, "colour": 1},
                                 "kit": {"words": {"de": [], "ru": ["", 3]}}},
                      "adverbs": {}})",
                  {"en", "de", "ru"}, problems);
  // Gives the first message filed under exactly this path, or an empty text. An empty text
  // contains none of the expected words, so an unreported path fails its check.
  auto at = [&](const std::string& path) {
    for (auto& [p, problem] : problems)
      if (p == path) return problem;
    return std::string();
  };
  EXPECT_NE(at("/nouns/doll/words/ru").find("missing"), std::string::npos);
  EXPECT_NE(at("/nouns/doll/colour").find("unknown key"), std::string::npos);
  EXPECT_NE(at("/nouns/kit/en").find("missing"), std::string::npos);
  EXPECT_NE(at("/nouns/kit/words/de").find("one or more words"), std::string::npos);
  EXPECT_NE(at("/nouns/kit/words/ru/0").find("expected a word"), std::string::npos);
  EXPECT_NE(at("/nouns/kit/words/ru/1").find("expected a word"), std::string::npos);
  EXPECT_NE(at("/adverbs").find("unknown key"), std::string::npos);
  problems.clear();
  Glossary::parse("[]", {"en"}, problems);
  // A root that is no object gives one problem, not one more for each section it lacks.
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace tumble::test
