#pragma once
// The text table's texts in the current language, for the engine's own text and image elements
// (`LocalizationText`, `LocalizationImage`), which follow a change of language on the next frame.
// One manager per application run, made on first use: it reads the table, and when "lang" has not
// been stored yet it stores the channel's language ("en" on "overseas", "zh" on every other).
// Chinese shows the Chinese texts; any other language shows the texts of the device's own Western
// language where the table has them (Russian, German, Spanish, Italian: the language of the pack
// such a device reads), else the English ones.
#include <map>
#include <string>
#include <string_view>

namespace tumble {

class LocalizationManager {
 public:
  static constexpr std::string_view chinese = "zh";
  static constexpr std::string_view english = "en";
  /// The language toggle's caption, the one text that names both languages.
  static constexpr std::string_view toggleCaption = "中/EN";

  /// The manager of this run (of the current engine), made and set up on the first call.
  static LocalizationManager& GetInstance();
  /// The manager of this run when it has been made, else null (asking makes nothing, stores nothing).
  static LocalizationManager* existing();

  /// Reads `tableText` (named `source` in log lines) for a device whose language is
  /// `systemLanguageCode`; `language` starts as "zh". Lines that break the table's format are
  /// left out, each with one log line.
  LocalizationManager(std::string_view tableText, std::string_view source, std::string_view systemLanguageCode);

  /// "zh" or "en".
  std::string language{chinese};
  /// Key to Chinese text, and key to English text.
  std::map<std::string, std::string, std::less<>> dic1, dic2;
  /// Key to the text in the device's Western language when the table has that column.
  std::map<std::string, std::string, std::less<>> dicLocal;

  /// Sets `language` and stores it under "lang".
  void setLang(std::string lan);
  /// The text of `key` in `language`, or null when the table has no such key.
  const std::string* GetValue(std::string_view key) const;

  /// The language a channel starts in: "en" for "overseas", "zh" for every other channel.
  static std::string langForChannel(std::string_view channel);
  /// The menu's language toggle: "zh" becomes "en", anything else "zh"; stored and applied. The
  /// language pack of this start stays: the toggle changes the text table's texts.
  static void changeLang();
  /// A start of the game (the start-up scene): stores the channel's language, and where the pack
  /// in use was chosen by the language stored before (a scene built ahead of the start-up scene),
  /// chooses it again, so every screen from here on shows this start's language.
  static void startLanguage(std::string_view channel);
};

}  // namespace tumble
