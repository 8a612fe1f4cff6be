#pragma once
// One word for each thing: the game's nouns (doll, vehicle, kit, prop, level, run, coin, flip,
// replay) and verbs (claim, collect, launch) and the word each language renders them with
// (content/lang/glossary.json). A text whose English names a term must use that language's word
// for it, and no text may use a word the glossary names as the wrong one ("Objekt" for a prop in
// German). Words are matched without regard to case: "falle" is the word itself, "falle*" any word
// it begins ("Fallen"), "*münze*" any word holding it ("Gratis-Münzen"); a word in Chinese
// characters is found anywhere in the text, which has no spaces between words.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tumble {

class Glossary {
 public:
  struct Term {
    std::string name;  ///< the English word, "doll"
    bool verb = false;
    /// The words that name the term in English texts.
    std::vector<std::string> english;
    /// By language code: the words that render it, and words that must not.
    std::map<std::string, std::vector<std::string>, std::less<>> words, avoid;
    /// Keys whose texts may leave the word out ("Launch!" is "Los!").
    std::set<std::string, std::less<>> mayOmit;
  };
  std::vector<Term> terms;

  /// Reads a glossary; what is wrong goes to `problems` as (JSON path, problem). Every term must
  /// give its English words and words for each of `languages`.
  static Glossary parse(std::string_view json, const std::vector<std::string_view>& languages,
                        std::vector<std::pair<std::string, std::string>>& problems);

  /// What is wrong with `text`, the `language` text of `key` whose English text is `english`:
  /// one line per term it renders without the glossary's word or with a word it must not use.
  std::vector<std::string> check(std::string_view key, std::string_view english, std::string_view text,
                                 std::string_view language) const;
  /// The words of `text` (a label as shown) that the glossary rules out in `language`, each with
  /// its term: "Objekt (prop)".
  std::vector<std::string> avoided(std::string_view text, std::string_view language) const;

  /// Whether `text` holds a word `pattern` matches (see the top of this file).
  static bool mentions(std::string_view text, std::string_view pattern);
};

}  // namespace tumble
