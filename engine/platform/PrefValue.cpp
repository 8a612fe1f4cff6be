/*
 * Translates preference values to text and back, and type tags to and from the names kept in the
 * store's type column. Prefs binds the name when it writes a row and the row reader looks it up
 * again, so the two name functions must stay inverse to one another. Text from the formatter
 * parses back under the same type, including the three special float spellings.
 */
#include "engine/platform/PrefValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace tumble {

std::string_view prefTypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "string";
}

std::optional<PrefType> prefTypeFromName(std::string_view name) {
  if (name == "int") return PrefType::Int;
  if (name == "float") return PrefType::Float;
  if (name == "string") return PrefType::String;
  return std::nullopt;
}

// The variant's index serves as the enum value, so PrefType must list its members in the order of
// PrefValue's alternatives: a float has index 1, which is PrefType::Float.
PrefType prefTypeOf(const PrefValue& value) { return static_cast<PrefType>(value.index()); }

std::string formatPrefValue(const PrefValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    if (std::isnan(*f)) return "nan";
    if (std::isinf(*f)) return *f > 0 ? "inf" : "-inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *f);
    return std::string(buf, end);
  }
  return std::get<std::string>(value);
}

std::optional<PrefValue> parsePrefValue(std::string_view text, PrefType type) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  switch (type) {
    case PrefType::Int: {
      int32_t v = 0;
      auto [end, ec] = std::from_chars(first, last, v);
      // For "12x" from_chars stops after 12 without an error, so the end is compared too;
      // 3000000000 is refused as out of range for 32 bits.
      if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
      return PrefValue(v);
    }
    case PrefType::Float: {
      if (text == "nan") return PrefValue(std::numeric_limits<float>::quiet_NaN());
      if (text == "inf") return PrefValue(std::numeric_limits<float>::infinity());
      if (text == "-inf") return PrefValue(-std::numeric_limits<float>::infinity());
      float v = 0;
      auto [end, ec] = std::from_chars(first, last, v);
      if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
      return PrefValue(v);
    }
    case PrefType::String: return PrefValue(std::string(text));
  }
  return std::nullopt;
}

}  // namespace tumble
