#include "game/data/TextTable.h"

#include <set>

namespace tumble {

namespace {

// The offset of the first byte that is not part of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF), or npos. A text that is not would draw as boxes, or cut a
// character in two wherever it is broken into lines.
size_t firstBadUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return i;
    auto second = static_cast<unsigned char>(s[i + 1]);
    // The second byte's range is narrower after E0, ED, F0 and F4: that shuts out the overlong
    // forms, the surrogates and what lies past U+10FFFF.
    unsigned char lo = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    unsigned char hi = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    if (second < lo || second > hi) return i;
    for (size_t k = 2; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return i;
    i += n;
  }
  return std::string_view::npos;
}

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
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (size_t bad = firstBadUtf8(line); bad != std::string_view::npos) {
      table.problems.push_back({number, "is not valid UTF-8 (byte " + std::to_string(bad + 1) + " of the line)"});
    } else if (line.empty()) {
      table.problems.push_back({number, end == std::string_view::npos ? "empty line (a line feed after the last line)"
                                                                      : "empty line"});
    } else {
      std::vector<std::string> fields = splitFields(line);
      if (fields.size() < 3) {
        table.problems.push_back({number, "has " + std::to_string(fields.size()) +
                                              " field(s); a line needs key=Chinese=English"});
      } else if (fields[0].empty()) {
        table.problems.push_back({number, "has no key before the first '='"});
      } else if (!keys.insert(fields[0]).second) {
        table.problems.push_back({number, "repeats the key \"" + fields[0] + "\"; the first line keeps it"});
      } else {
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
