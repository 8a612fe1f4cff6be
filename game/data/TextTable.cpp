/*
 * Splits the table text into lines and each line into fields, giving every line either a row or a
 * problem. Parsing never stops at a bad line, so one pass reports them all. Rows keep "@@" as
 * written; lineBreaks is a separate step for the text to be shown.
 */
#include "game/data/TextTable.h"

#include <set>

namespace tumble {

namespace {
// Empty fields are kept, so positions hold: "a==b" gives "a", "" and "b".
std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t eq = line.find('=', start);
    fields.emplace_back(line.substr(start, eq == std::string_view::npos ? std::string_view::npos : eq - start));
    if (eq == std::string_view::npos) return fields;
    start = eq + 1;
  }
}
}  // namespace

TextTable TextTable::parse(std::string_view text) {
  TextTable table;
  std::set<std::string, std::less<>> keys;
  size_t start = 0;
  int number = 0;
  // With `<=`, a text that ends in a line feed yields one more, empty line, which is reported; so
  // does an empty text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++number;
    // Drops the carriage return of a CRLF ending, which would otherwise stay in the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) {
      table.problems.push_back({number, end == std::string_view::npos ? "empty line (a line feed after the last line)"
                                                                      : "empty line"});
    } else {
      std::vector<std::string> fields = splitFields(line);
      if (fields.size() < 3) {
        table.problems.push_back({number, "has " + std::to_string(fields.size()) +
                                              " field(s); a line needs key=Chinese=English"});
      } else if (fields[0].empty()) {
        // The key is inserted only after the other checks, so a rejected line does not reserve its
        // key for later ones.
        table.problems.push_back({number, "has no key before the first '='"});
      } else if (!keys.insert(fields[0]).second) {
        table.problems.push_back({number, "repeats the key \"" + fields[0] + "\"; the first line keeps it"});
      } else {
        // Three fields give two texts; nine give six, the number of columns.
        size_t texts = std::min(fields.size() - 1, std::size(kTextTableColumns));
        table.rows.push_back({fields[0], std::vector<std::string>(fields.begin() + 1, fields.begin() + 1 + texts),
                              number});
      }
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return table;
}

std::string TextTable::lineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Pairs are taken from the left: "@@@" becomes a line feed followed by "@", and a single "@"
    // stays.
    if (text[i] == '@' && i + 1 < text.size() && text[i + 1] == '@') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace tumble
