/*
 * Turns the text of plural rules into alternatives of joined relations and finds the category
 * whose condition a whole count meets. `PluralTable::parse` walks the JSON and hands each
 * condition to `PluralRules::add`, which has it parsed through `RuleReader` and keeps it in trial
 * order; `categoryOf` later tests the kept conditions one after another. Failures travel back as
 * text in `problem`, which the table stores with the entry's path before it goes on to the next
 * entry.
 */
#include "game/data/PluralRules.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace tumble {

namespace {

/// Reads a condition word by word: operands, "%", "=", "!=", "and", "or", numbers, ".." and ",".
class RuleReader {
 public:
  explicit RuleReader(std::string_view text) : text_(text) {}

  void skipSpaces() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  bool done() {
    skipSpaces();
    return at_ >= text_.size();
  }
  // Moves past `word` only on a match. Otherwise just the spaces before it are consumed, so the
  // caller can try another word at the same place. `word` must not be empty, as its last character
  // is read.
  bool take(std::string_view word) {
    skipSpaces();
    if (text_.substr(at_, word.size()) != word) return false;
    // A keyword ends where its letters do ("or" is not the start of "order").
    size_t end = at_ + word.size();
    if (std::isalpha(static_cast<unsigned char>(word.back())) && end < text_.size() &&
        std::isalpha(static_cast<unsigned char>(text_[end])))
      return false;
    at_ = end;
    return true;
  }
  std::optional<int64_t> number() {
    skipSpaces();
    size_t start = at_;
    int64_t value = 0;
    while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      // Checked before the multiplication, so `value * 10 + 9` still fits in 64 bits and a longer
      // number is refused instead of overflowing.
      if (value > (INT64_MAX - 9) / 10) return std::nullopt;
      value = value * 10 + (text_[at_] - '0');
      ++at_;
    }
    if (at_ == start) return std::nullopt;
    return value;
  }
  std::optional<char> operand() {
    skipSpaces();
    if (at_ >= text_.size() || std::string_view("niftvwce").find(text_[at_]) == std::string_view::npos)
      return std::nullopt;
    // An operand is a single letter: the "i" of "in" is refused because another letter follows it.
    if (at_ + 1 < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_ + 1]))) return std::nullopt;
    return text_[at_++];
  }
  std::string where() {
    skipSpaces();
    return at_ >= text_.size() ? "at its end" : "at \"" + std::string(text_.substr(at_, 12)) + "\"";
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

std::optional<PluralRules::Condition> PluralRules::parse(std::string_view text, std::string& problem) {
  // Samples ("@integer 1, 21, 31") only illustrate a rule.
  text = text.substr(0, text.find('@'));
  RuleReader r(text);
  // Starts with one empty group of ands, so `back()` is valid for the first relation; each "or"
  // opens another group.
  Condition condition(1);
  for (;;) {
    Relation rel;
    std::optional<char> operand = r.operand();
    if (!operand) {
      problem = "expected an operand (n, i, v, w, f, t, c or e) " + r.where();
      return std::nullopt;
    }
    rel.operand = *operand;
    if (r.take("%")) {
      std::optional<int64_t> modulo = r.number();
      if (!modulo || *modulo == 0) {
        problem = "expected a number above 0 after \"%\" " + r.where();
        return std::nullopt;
      }
      rel.modulo = *modulo;
    }
    if (r.take("!="))
      rel.equal = false;
    else if (!r.take("=")) {
      problem = "expected \"=\" or \"!=\" " + r.where();
      return std::nullopt;
    }
    // A single number becomes a range with equal ends: "1, 3..5" is stored as (1, 1) and (3, 5).
    do {
      std::optional<int64_t> low = r.number();
      if (!low) {
        problem = "expected a number " + r.where();
        return std::nullopt;
      }
      int64_t high = *low;
      if (r.take("..")) {
        std::optional<int64_t> to = r.number();
        if (!to || *to < *low) {
          problem = "expected a number not below " + std::to_string(*low) + " after \"..\" " + r.where();
          return std::nullopt;
        }
        high = *to;
      }
      rel.ranges.emplace_back(*low, high);
    } while (r.take(","));
    condition.back().push_back(std::move(rel));
    // The end is accepted only after a complete relation. A text that stops after "and" or "or"
    // goes round again and fails on the missing operand.
    if (r.done()) return condition;
    if (r.take("or"))
      condition.emplace_back();
    else if (!r.take("and")) {
      problem = "expected \"and\" or \"or\" " + r.where();
      return std::nullopt;
    }
  }
}

// The sign is dropped, so -2 is tested as 2; the negation is done unsigned because the smallest
// `int64_t` has no positive counterpart.
bool PluralRules::holds(const Condition& condition, int64_t count) {
  // Whole numbers: n and i are the count, every operand of a fraction or an exponent is 0.
  uint64_t whole = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
  // With "i % 10 = 2..4 and i % 100 != 12..14", 22 gives 2 (inside, as "=" wants) and 22 (outside,
  // as "!=" wants), so both hold. 12 gives 2 and 12, and the second relation fails.
  auto relationHolds = [whole](const Relation& rel) {
    uint64_t value = rel.operand == 'n' || rel.operand == 'i' ? whole : 0;
    // A modulo of 0 means none was written, so it must be skipped rather than divided by.
    if (rel.modulo) value %= static_cast<uint64_t>(rel.modulo);
    bool inside = std::any_of(rel.ranges.begin(), rel.ranges.end(), [value](const auto& range) {
      return value >= static_cast<uint64_t>(range.first) && value <= static_cast<uint64_t>(range.second);
    });
    return inside == rel.equal;
  };
  return std::any_of(condition.begin(), condition.end(), [&](const std::vector<Relation>& all) {
    return std::all_of(all.begin(), all.end(), relationHolds);
  });
}

// The rules change only after every check and the parse have succeeded; a refused condition leaves
// them as they were.
bool PluralRules::add(std::string_view category, std::string_view condition, std::string& problem) {
  auto known = std::find(std::begin(kCategories), std::end(kCategories), category);
  if (known == std::end(kCategories)) {
    problem = "\"" + std::string(category) + "\" is no plural category (zero, one, two, few, many, other)";
    return false;
  }
  if (category == "other") {
    problem = "\"other\" takes no condition: it is every count the other categories leave";
    return false;
  }
  for (auto& [name, unused] : rules_)
    if (name == category) {
      problem = "\"" + std::string(category) + "\" has a condition already";
      return false;
    }
  std::optional<Condition> parsed = parse(condition, problem);
  if (!parsed) return false;
  rules_.emplace_back(std::string(category), std::move(*parsed));
  // Kept in the categories' order, which is the order they are tried in.
  std::sort(rules_.begin(), rules_.end(), [](const auto& a, const auto& b) {
    return std::find(std::begin(kCategories), std::end(kCategories), a.first) <
           std::find(std::begin(kCategories), std::end(kCategories), b.first);
  });
  return true;
}

// The view may point into a name held by `rules_`, so it must not be kept beyond this object or
// across a later `add`.
std::string_view PluralRules::categoryOf(int64_t count) const {
  for (const auto& [name, condition] : rules_)
    if (holds(condition, count)) return name;
  return "other";
}

std::vector<std::string_view> PluralRules::categories() const {
  std::vector<std::string_view> out;
  for (const auto& [name, unused] : rules_) out.push_back(name);
  out.push_back("other");
  return out;
}

PluralTable PluralTable::parse(std::string_view json) {
  PluralTable table;
  // With exceptions turned off, malformed JSON yields a discarded value, which the object check
  // below also catches.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) {
    table.problems.emplace_back("/", "not a JSON object of language code to plural rules");
    return table;
  }
  for (auto& [code, rules] : j.items()) {
    // The entry is created before its rules are checked, so a language with unusable rules is
    // still found and answers "other" for every count.
    PluralRules& language = table.languages[code];
    if (!rules.is_object()) {
      table.problems.emplace_back("/" + code, "expected an object of category to condition");
      continue;
    }
    for (auto& [category, condition] : rules.items()) {
      std::string problem;
      if (!condition.is_string())
        table.problems.emplace_back("/" + code + "/" + category, "expected a condition text");
      else if (!language.add(category, condition.get<std::string>(), problem))
        table.problems.emplace_back("/" + code + "/" + category, problem);
    }
  }
  return table;
}

// The pointer refers into the map: it stays valid while the table lives and the entry is not
// removed.
const PluralRules* PluralTable::find(std::string_view code) const {
  auto it = languages.find(code);
  return it == languages.end() ? nullptr : &it->second;
}

}  // namespace tumble
