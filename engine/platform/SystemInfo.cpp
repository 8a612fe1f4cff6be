/*
 * Answers which language and which day the game should assume. An override wins; otherwise the
 * injected environment and clock are asked on each call, so a change shows at once. Locale text is
 * cut down to a language code and then matched to a `SystemLanguage`, while dates are checked
 * against the calendar before they replace today.
 */
#include "engine/platform/SystemInfo.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

namespace {
// 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // `month` must be 1..12, as it indexes the table; `parseDate` tests that range before it calls.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<int> digits(std::string_view text) {
  int v = 0;
  // std::from_chars would accept a leading minus, so anything but digits is refused first. Empty
  // text passes this loop and fails in from_chars.
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}
}  // namespace

SystemInfo::SystemInfo()
    : environment_([](const char* name) { return static_cast<const char*>(std::getenv(name)); }),
      clock_([] { return std::time(nullptr); }) {}

SystemInfo& SystemInfo::shared() { return Engine::current().service<SystemInfo>(); }

std::string SystemInfo::locale() const {
  if (!languageOverride_.empty()) return languageOverride_;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = environment_(name); value && *value) return value;
  return {};
}

std::string SystemInfo::languageCode() const { return languageCodeOf(locale()); }

LocalDate SystemInfo::today() const { return dateOverride_ ? *dateOverride_ : localDateAt(clock_()); }

bool SystemInfo::applyOverrides(std::string_view locale, std::string_view date) {
  // The language is set before the date is looked at, so it stays in force even when the date is
  // refused.
  if (!locale.empty()) overrideLanguage(std::string(locale));
  // An empty date leaves an earlier date override as it was.
  if (date.empty()) return true;
  std::optional<LocalDate> parsed = parseDate(date);
  if (!parsed) {
    logLine("system: ignoring the date " + std::string(date) + ": it is not a real day written YYYY-MM-DD");
    return false;
  }
  overrideDate(parsed);
  return true;
}

std::string SystemInfo::languageCodeOf(std::string_view locale) {
  // Without a separator the whole text is the head. "C.UTF-8" gives "C" and so counts as no
  // language.
  std::string_view head = locale.substr(0, locale.find_first_of("_-.@"));
  if (head == "C" || head == "POSIX") return {};
  std::string code;
  for (char c : head) code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return code;
}

SystemLanguage SystemInfo::languageOf(std::string_view code) {
  if (code == "de") return SystemLanguage::German;
  if (code == "it") return SystemLanguage::Italian;
  if (code == "ru") return SystemLanguage::Russian;
  if (code == "es") return SystemLanguage::Spanish;
  return SystemLanguage::Other;
}

std::optional<LocalDate> SystemInfo::parseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  std::optional<int> y = digits(text.substr(0, 4)), m = digits(text.substr(5, 2)), d = digits(text.substr(8, 2));
  // The order matters: values are read only once present, and the month is checked before the day.
  // "2026-02-29" fails because February 2026 has 28 days.
  if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > daysInMonth(*y, *m)) return std::nullopt;
  return LocalDate{*y, *m, *d};
}

LocalDate SystemInfo::localDateAt(std::time_t time) {
  std::tm tm{};
  localtime_r(&time, &tm);
  // std::tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

}  // namespace tumble
