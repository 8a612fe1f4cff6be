#pragma once
// Reading the decimal numbers that the game keeps inside stored texts (best scores, achievement
// records). The stored texts may be damaged or come from an older build, so a number that does not
// parse gives none instead of failing, and callers decide what it reads as.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tumble {

/// A decimal integer with optional blanks around it and an optional sign ("  3", "-12", "+7 ");
/// none for anything else or beyond the 64-bit range.
std::optional<int64_t> parseStoredInteger(std::string_view text);
/// `value` limited to the 32-bit signed range.
int32_t saturateToInt32(int64_t value);
/// a + b, held at the 64-bit limits instead of overflowing.
int64_t saturatingAdd(int64_t a, int64_t b);

}  // namespace tumble
