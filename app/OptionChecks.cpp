/*
 * Builds validators for command-line options: each returns an empty string to accept a text, or
 * the message that refuses it. The numeric ones accept a text only when std::from_chars reads it
 * to its very end without error. The lambdas copy their bounds and range text, because they run
 * after the function that made them has returned.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/SystemInfo.h"

namespace {

std::string notThis(const std::string& text) { return ", not '" + text + "'"; }

}  // namespace

CLI::Validator wholeNumber(int64_t min, int64_t max) {
  std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) {
        int64_t v = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
        // For "12x" v is 12 but end stops at the x, so it is refused; so are " 5" and "+5", as
        // from_chars skips no spaces and takes no plus.
        bool ok = !text.empty() && err == std::errc() && end == text.data() + text.size() && v >= min && v <= max;
        return ok ? std::string() : "must be " + range + notThis(text);
      },
      range);
}

CLI::Validator seedNumber() {
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  std::string range = "a whole number from 0 to " + std::to_string(kMax);
  return CLI::Validator(
      [range](std::string& text) {
        uint64_t v = 0;
        // from_chars takes no sign for an unsigned number: "-1" is refused, not wrapped round.
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
        // No comparison with kMax is needed: a larger number sets err to result_out_of_range.
        bool ok = !text.empty() && err == std::errc() && end == text.data() + text.size();
        return ok ? std::string() : "must be " + range + notThis(text);
      },
      range);
}

CLI::Validator secondsUpTo(double max) {
  // The cast prints a max of 60.0 as "60", not "60.000000".
  std::string range = "a number of seconds from 0 to " + std::to_string(static_cast<int64_t>(max));
  return CLI::Validator(
      [max, range](std::string& text) {
        double v = 0;
        auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
        // Comparisons with NaN are all false, so NaN fails the range.
        bool ok = !text.empty() && err == std::errc() && end == text.data() + text.size() && v >= 0 && v <= max;
        return ok ? std::string() : "must be " + range + notThis(text);
      },
      range);
}

CLI::Validator localDate() {
  return CLI::Validator(
      [](std::string& text) {
        // Only whether the date parses counts here; the text itself stays as typed.
        return tumble::SystemInfo::parseDate(text) ? std::string()
                                                   : "must be a real day written YYYY-MM-DD" + notThis(text);
      },
      "YYYY-MM-DD");
}
