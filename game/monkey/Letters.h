#pragma once
// Letters as the text checks tell them apart in UTF-8 text: those of scripts that write words
// apart (Latin, Greek, Cyrillic) and the ideographs of those that do not (Chinese, Japanese,
// Korean).
#include <cstddef>
#include <string_view>

namespace tumble::letters {

/// The code point starting at byte `i`, moving `i` past it; a broken byte counts as itself.
char32_t next(std::string_view s, size_t& i);
/// The code point ending just before byte `end` (above 0).
char32_t before(std::string_view s, size_t end);
/// A letter of a script that writes words apart.
bool alphabetic(char32_t c);
/// A letter of a script that does not, full-width Latin among them.
bool ideographic(char32_t c);
inline bool letter(char32_t c) { return alphabetic(c) || ideographic(c); }

}  // namespace tumble::letters
