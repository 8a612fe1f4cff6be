#pragma once
// The plural categories of one language: which form of a word a count takes ("1 монета",
// "2 монеты", "5 монет"). The rules are data, one condition per category in the notation of the
// Unicode plural rules ("v = 0 and i % 10 = 2..4 and i % 100 != 12..14"), read from
// content/lang/plurals.json; a count no condition holds for is "other". Counts are whole numbers,
// so the operands of fractions (v, w, f, t) and of the compact exponent (c, e) are 0.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

class PluralRules {
 public:
  /// The categories a rule may name, in their usual order; "other" is the one without a rule.
  static constexpr std::string_view kCategories[] = {"zero", "one", "two", "few", "many", "other"};

  /// Only "other": the rules of a language whose words do not change with the count.
  PluralRules() = default;

  /// Adds the condition of `category`; false, with `problem` saying what is wrong, when the
  /// category is not one of kCategories (or is "other", or has a condition already) or the
  /// condition cannot be read.
  bool add(std::string_view category, std::string_view condition, std::string& problem);

  /// The category of `count`: the first category in kCategories order whose condition holds, else
  /// "other".
  std::string_view categoryOf(int64_t count) const;
  /// The categories this language uses, "other" last.
  std::vector<std::string_view> categories() const;

 private:
  struct Relation {
    char operand = 'n';
    int64_t modulo = 0;  // 0: none
    bool equal = true;   // "=" or "!="
    std::vector<std::pair<int64_t, int64_t>> ranges;
  };
  using Condition = std::vector<std::vector<Relation>>;  // or of ands
  static std::optional<Condition> parse(std::string_view text, std::string& problem);
  static bool holds(const Condition& condition, int64_t count);
  std::vector<std::pair<std::string, Condition>> rules_;
};

/// The rules of every language of a plurals file: a JSON object from language code to an object
/// of category to condition ({"ru": {"one": "v = 0 and i % 10 = 1 and i % 100 != 11", ...}}).
struct PluralTable {
  std::map<std::string, PluralRules, std::less<>> languages;
  /// What is wrong, each with the JSON path it is at ("/ru/few"); a language with a broken
  /// condition keeps its other categories.
  std::vector<std::pair<std::string, std::string>> problems;

  static PluralTable parse(std::string_view json);
  /// The rules of `code`, or null when the table has none.
  const PluralRules* find(std::string_view code) const;
};

}  // namespace tumble
