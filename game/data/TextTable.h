#pragma once
// The text table of the engine's own text elements (content/lang/table.txt): one line per key,
// lines separated by a single line feed, fields separated by '=': the key, the Chinese text, the
// English text, then optionally the Russian, German, Spanish and Italian texts. Further fields are
// ignored. "@@" in a text stands for a line break. A line that breaks these rules (empty, fewer than
// three fields, an empty key, a key already used, bytes that are not UTF-8) is left out and
// reported with its number, so the lines after it keep their keys.
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

/// The languages of the table's text fields, in field order after the key.
inline constexpr std::string_view kTextTableColumns[] = {"zh", "en", "ru", "de", "es", "it"};

struct TextTable {
  struct Row {
    std::string key;
    /// The texts in the order of kTextTableColumns; at least the Chinese and the English one.
    std::vector<std::string> texts;
    int line = 0;  ///< 1-based
  };
  struct Problem {
    int line = 0;  ///< 1-based
    std::string problem;
  };
  std::vector<Row> rows;
  std::vector<Problem> problems;

  static TextTable parse(std::string_view text);
  /// `text` with every "@@" replaced by a line feed.
  static std::string lineBreaks(std::string_view text);
};

}  // namespace tumble
