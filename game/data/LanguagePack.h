#pragma once
// A language pack: the texts of the widget screens by key, read from a JSON object of key to text
// (content/lang/<code>.json). Six packs exist: English, Russian, German, Spanish, Italian and
// Chinese. One is chosen for the whole run of the application: the Chinese one when "lang" is
// "zh", else the pack of the device's language, English for every other language. A key a pack
// lacks shows the English pack's text (logged once per key); the content check refuses such a pack.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TextFormat.h"

namespace tumble {

class PluralRules;
class Resources;

class LanguagePack {
 public:
  LanguagePack() = default;
  explicit LanguagePack(std::map<std::string, std::string, std::less<>> texts, std::string code = {})
      : texts_(std::move(texts)), code_(std::move(code)) {}

  /// Reads a pack; a text that is not a JSON object of strings gives the members that are strings
  /// (an empty pack when nothing can be read), with one log line naming `source`.
  static LanguagePack parse(std::string_view json, std::string_view source, std::string code = {});

  /// The text under `key`. Where the pack has none: the English pack's text of the key (see
  /// `setEnglish`), else empty; either way logged once per key, naming the pack.
  const std::string& text(std::string_view key) const;
  /// The text under `key`, or where the pack has none, the text under `otherKey`, the key the other
  /// languages give the same caption (the Chinese pack's own keys); a missing `key` is logged once.
  const std::string& text(std::string_view key, std::string_view otherKey) const;
  bool has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  size_t size() const { return texts_.size(); }
  const std::map<std::string, std::string, std::less<>>& texts() const { return texts_; }
  /// The pack's language code ("en", "ru", "de", "es", "it", "zh"); empty for a pack made in code.
  const std::string& code() const { return code_; }
  /// The pack whose texts show for the keys this one lacks (none for the English pack itself).
  void setEnglish(std::shared_ptr<const LanguagePack> english) { english_ = std::move(english); }

  /// The text under `key` with `args` filled in and its plural choices made by the pack's
  /// language (see TextFormat.h): "{0, plural, one {# coin} other {# coins}}" with 21 gives
  /// "21 coins", the Russian pack's "21 монета".
  std::string format(std::string_view key, std::initializer_list<TextArg> args) const;
  /// The plural rules of the pack's language (null: every count takes the "other" form).
  const PluralRules* plurals() const { return plurals_.get(); }
  void setPlurals(std::shared_ptr<const PluralRules> rules) { plurals_ = std::move(rules); }

 private:
  bool reportMissing(std::string_view key) const;
  std::map<std::string, std::string, std::less<>> texts_;
  std::string code_;
  std::shared_ptr<const LanguagePack> english_;
  std::shared_ptr<const PluralRules> plurals_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
};

/// The language codes of the six packs, in the order English, Russian, German, Spanish, Italian,
/// Chinese; the pack of code c is the content text "lang/<c>".
inline constexpr std::string_view kLangpackCodes[] = {"en", "ru", "de", "es", "it", "zh"};

/// The content name of a pack: "lang/" + code.
std::string langpackResource(std::string_view code);

/// The code of the pack for a stored "lang" and a system language code ("de", "en", ...).
std::string langpackCode(std::string_view storedLang, std::string_view systemLanguageCode);

/// The pack of language `code` in the content text `name`, parsed once per engine; an empty pack,
/// with one log line, when the content folder has no such text. Every pack but the English one
/// shows the English pack's text for a key it lacks. Its plural rules are those of `code` in the
/// content text "lang/plurals" (none, logged once, where that text has no rules for it).
std::shared_ptr<const LanguagePack> loadLangpack(Resources& resources, const std::string& name, std::string code);

/// The code of the pack for the stored "lang" and this device's language.
std::string langpackCodeNow();

/// The pack in use, chosen once per engine (by the catalogue's `LoadLanguagleFile`, or by the first
/// call when there is no catalogue) by the stored "lang" and the system language. A pack missing
/// from the content folder gives the English one.
const LanguagePack& selectedLangpack();
std::shared_ptr<const LanguagePack> selectedLangpackShared();
/// The selected pack's text for `key`, for the screen builders.
inline const std::string& tr(const char* key) { return selectedLangpack().text(key); }
/// The pack chosen for this engine so far, or null.
std::shared_ptr<const LanguagePack> recordedLangpack();
/// Makes `pack` the pack in use for the rest of this engine's run.
void recordLangpack(std::shared_ptr<const LanguagePack> pack);
/// Chooses the pack by the stored "lang" and the system language now (English where the content
/// folder has no texts for that language), makes it the pack in use and returns it. The start-up
/// scene calls it after writing this start's language, so a scene built before it (when the game
/// was started on another scene) does not leave its choice to the screens after it.
std::shared_ptr<const LanguagePack> chooseLangpack();
/// Whether the pack in use is the Chinese one: the screens then take the Chinese names and keys.
bool chinesePackSelected();

/// `format` with "{0}", "{1}", ... replaced by `args` in order; other braces stay as they are.
std::string fillPlaceholders(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace tumble
