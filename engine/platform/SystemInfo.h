#pragma once
// What the device says about its user: the system language (from LC_ALL, else LC_MESSAGES, else
// LANG) and the local date. Both can be overridden (`--system-lang de`, `--date 2026-12-23`), and
// tests inject the environment and the clock.
#include <compare>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace tumble {

/// The languages the game has packs for; every other one is `Other`.
enum class SystemLanguage { German, Italian, Russian, Spanish, Other };

/// A calendar date in the local time zone; compares in calendar order.
struct LocalDate {
  int year = 1970;
  int month = 1;  ///< 1..12
  int day = 1;    ///< 1..31
  auto operator<=>(const LocalDate&) const = default;
};

class SystemInfo : public EngineService {
 public:
  /// Reads a variable of the environment; null when unset.
  using Environment = std::function<const char*(const char*)>;
  /// Seconds since the epoch.
  using Clock = std::function<std::time_t()>;

  /// Reads the process environment and the system clock.
  SystemInfo();

  /// The service of the current engine.
  static SystemInfo& shared();

  SystemLanguage language() const { return languageOf(languageCode()); }
  /// The language part of the locale in lower case ("de" for "de_AT.UTF-8"); empty for "C",
  /// "POSIX" or no locale at all.
  std::string languageCode() const;
  /// The locale text the language comes from: the override, else the first of LC_ALL,
  /// LC_MESSAGES, LANG that is set and not empty.
  std::string locale() const;
  /// Today in the local time zone, or the overriding date.
  LocalDate today() const;

  /// A locale or language code ("de", "ru_RU.UTF-8") that replaces the environment's; empty
  /// returns to the environment.
  void overrideLanguage(std::string locale) { languageOverride_ = std::move(locale); }
  void overrideDate(std::optional<LocalDate> date) { dateOverride_ = date; }
  void setEnvironment(Environment environment) { environment_ = std::move(environment); }
  void setClock(Clock clock) { clock_ = std::move(clock); }

  /// Applies the command line's `--system-lang` and `--date` (either may be empty). A date that is
  /// not a real YYYY-MM-DD day is ignored with one log line, and false is returned.
  bool applyOverrides(std::string_view locale, std::string_view date);

  /// "de" for "de_DE.UTF-8@euro", "de-AT" or "DE"; empty for "C", "POSIX" and "".
  static std::string languageCodeOf(std::string_view locale);
  static SystemLanguage languageOf(std::string_view code);
  /// A real calendar day written YYYY-MM-DD, or none.
  static std::optional<LocalDate> parseDate(std::string_view text);
  /// The local calendar day at `time`.
  static LocalDate localDateAt(std::time_t time);

 private:
  Environment environment_;
  Clock clock_;
  std::string languageOverride_;
  std::optional<LocalDate> dateOverride_;
};

}  // namespace tumble
