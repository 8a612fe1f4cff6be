#pragma once
// A value of the preference store: a 32-bit integer, a float or a string, and its type's name as
// `tumble prefs list` prints it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tumble {

enum class PrefType { Int, Float, String };

using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

/// "int", "float" or "string".
std::string_view prefTypeName(PrefType type);
/// The type named by "int", "float" or "string"; none for any other text.
std::optional<PrefType> prefTypeFromName(std::string_view name);
PrefType prefTypeOf(const PrefValue& value);

/// The value as text: decimal integers, floats in the shortest form that reads back to the same
/// float ("0.1", "30", "nan", "inf"), strings as they are.
std::string formatPrefValue(const PrefValue& value);
/// Parses `text` strictly as `type` (no trailing characters, 32-bit range for integers); none when
/// it does not fit.
std::optional<PrefValue> parsePrefValue(std::string_view text, PrefType type);

}  // namespace tumble
