#pragma once
// Texts with values in them, as a language pack writes them: "{0}" is the first value, and a value
// that is a count may choose the words around it by the language's plural rules:
//
//   "Earn {0, plural, one {# coin} other {# coins}}"
//   "Заработайте {0, plural, one {# монету} few {# монеты} many {# монет} other {# монеты}}"
//
// Inside a choice "#" is the count, "=5 {...}" an exact count (tried before the categories), and
// "other" the form for every count the other categories leave; the choices may hold "{1}" too.
// The text decides where each value and each sign goes, so no sentence is joined in code.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tumble {

class PluralRules;

/// A value for a text: words, or a count (shown in decimal, and choosing plural forms).
struct TextArg {
  TextArg(std::string_view words) : text(words) {}    // NOLINT: values are written as they come
  TextArg(const std::string& words) : text(words) {}  // NOLINT
  TextArg(const char* words) : text(words) {}         // NOLINT
  template <typename Int, typename = std::enable_if_t<std::is_integral_v<Int> && !std::is_same_v<Int, bool>>>
  TextArg(Int count) : text(std::to_string(count)), count(static_cast<int64_t>(count)) {}  // NOLINT
  std::string text;
  std::optional<int64_t> count;
};

/// `format` with its values filled in; a plural choice takes the form of `rules`' category of its
/// count (only "other" without rules, or for a value that is no count). What is not a placeholder
/// or a well-formed choice ("{x}", "{5}" past the values, a broken choice) stays as it is written.
std::string formatText(std::string_view format, std::initializer_list<TextArg> args, const PluralRules* rules);

/// How a text is built, for the content check and for telling a shown text's words.
struct TextShape {
  struct Choice {
    int value = 0;
    std::vector<std::string> selectors;  // "one", "few", "=0", ... in the order written
    std::vector<std::string> forms;      // the text of each, "#" written as "{value}"
  };
  /// Every value the text shows ("{1}", or the count of a choice), in choices too.
  std::set<int> values;
  std::vector<Choice> choices;
  /// The text with every choice written as "{value}".
  std::string outline;
  /// What is wrong with the first choice that cannot be read, else empty.
  std::string problem;
};
TextShape shapeOf(std::string_view format);

}  // namespace tumble
