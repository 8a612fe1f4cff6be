/*
 * Converts the record text to numbers and back. Parsing is strict, so one bad field rejects the
 * whole text, but it does not check that a month, day or index is in range.
 */
#include "game/ui/DailyRecord.h"

#include <charconv>
#include <vector>

namespace tumble {

std::optional<DailyRecord> DailyRecord::parse(std::string_view text) {
  std::vector<int> numbers;
  size_t from = 0;
  for (;;) {
    size_t at = text.find(':', from);
    std::string_view part = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    // std::from_chars reads a minus sign but no plus, so a plus is dropped first.
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The end test rejects leftovers: "7x" reads as 7 but stops before the x.
    if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    numbers.push_back(value);
    if (at == std::string_view::npos) break;
    from = at + 1;
  }
  if (numbers.size() != 4) return std::nullopt;
  return DailyRecord{{numbers[0], numbers[1], numbers[2]}, numbers[3]};
}

std::string DailyRecord::text() const {
  return std::to_string(date.year) + ":" + std::to_string(date.month) + ":" + std::to_string(date.day) + ":" +
         std::to_string(index);
}

}  // namespace tumble
