#pragma once
// The stored record of the last collected daily reward, "year:month:day:index" with plain decimal
// numbers ("2024:3:7:2"): read back as a date and a day index, and written from them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/SystemInfo.h"

namespace tumble {

struct DailyRecord {
  LocalDate date;
  /// The day index last collected, -1 before the first collection.
  int index = -1;

  /// The record a text spells: four decimal integers joined by ':' (a sign allowed), none for
  /// anything else.
  static std::optional<DailyRecord> parse(std::string_view text);
  std::string text() const;
};

}  // namespace tumble
