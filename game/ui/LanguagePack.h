#pragma once
// A language pack: the texts of the widget screens by key, read from a JSON object of key to text
// (content/lang/<code>.json). One pack is chosen for the whole run of the application: the Chinese
// one when "lang" is "zh", else the pack of the device's language, English when there is none.
#include <map>
#include <string>
#include <string_view>

namespace tumble {

class LanguagePack {
 public:
  LanguagePack() = default;
  explicit LanguagePack(std::map<std::string, std::string, std::less<>> texts) : texts_(std::move(texts)) {}

  /// Reads a pack; a text that is not a JSON object of strings gives the members that are strings
  /// (an empty pack when nothing can be read), with one log line naming `source`.
  static LanguagePack parse(std::string_view json, std::string_view source);

  /// The text under `key`; empty when the pack has none, as a label with a missing key shows.
  const std::string& text(std::string_view key) const;
  bool has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  size_t size() const { return texts_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
};

/// The pack in use, chosen and read once per engine from the content folder's "lang" packs.
const LanguagePack& selectedLangpack();

/// The content name of the pack for a stored "lang" and a system language code ("de", "en", ...).
std::string langpackName(std::string_view storedLang, std::string_view systemLanguageCode);

/// `format` with "{0}", "{1}", ... replaced by `args` in order; other braces stay as they are.
std::string fillPlaceholders(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace tumble
