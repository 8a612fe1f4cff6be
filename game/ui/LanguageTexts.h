#pragma once
// What the screens of this start may show in words: the texts of the language pack in use (and the
// English text of a key it lacks, which it shows instead), the names the content gives in that
// language, the text table's texts in the language it shows now (the toggle switches those), and
// the toggle's own caption, and marks of one capital letter (a close "X", a letter of the title).
// A whole label text belongs when these account for every word of it:
// figures, signs and the values filled into a text's "{0}" need no accounting, so "Day 3",
// "Score:", "40/50" and a mission line with its amounts and vehicle belong, a word of another
// language does not. For checks that read every label of a running game.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tumble {

class LanguageTexts {
 public:
  /// The code of the language pack in use this start ("en", "ru", "de", "es", "it" or "zh").
  static std::string selectedPackCode();

  /// The texts of the current engine's start, made on first use and made again once the pack in
  /// use, the text table's language or the catalogue is another.
  static const LanguageTexts& current();

  /// From the texts themselves ("{0}" in them stands for any value).
  explicit LanguageTexts(const std::vector<std::string>& texts);

  /// Whether every word of `shown` (a label's whole text, not its cut version) is accounted for.
  bool belongs(std::string_view shown) const;
  /// The words of `shown` that no text accounts for, separated by spaces; empty when it belongs.
  std::string stranger(std::string_view shown) const;

  /// Whether `text` holds a letter of any script (Latin, Cyrillic, Greek, Chinese, Japanese, Korean).
  static bool hasLetter(std::string_view text);
  /// Whether `text` is a mark of one capital Latin letter (spaces aside), no word of any language.
  static bool isMark(std::string_view text);

 private:
  std::vector<std::string> pieces_;  // longest first
  std::unordered_map<std::string, bool> whole_;
  mutable std::unordered_map<std::string, std::string> strangers_;
  // What the texts were made from, to tell when `current` must make them again.
  const void* pack_ = nullptr;
  const void* catalogue_ = nullptr;
  std::string tableLanguage_;
};

}  // namespace tumble
