/*
 * Chooses, reads and serves the texts of the widget screens. The first selectedLangpack call in an
 * engine derives a pack name from the stored language and the device's, parses that content text
 * and keeps the result with the engine's resources; later calls return the kept pack. Missing
 * packs and keys end as empty texts, not as errors.
 */
#include "game/ui/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"

namespace tumble {

namespace {
constexpr const char* kSelectedPack = "selectedLangpack";
constexpr const char* kEnglishPack = "lang/en";
}  // namespace

LanguagePack LanguagePack::parse(std::string_view json, std::string_view source) {
  // With exceptions off, malformed JSON gives a discarded value, which is no object and so takes
  // the same path as a wrong top-level type.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) {
    logLine("language pack " + std::string(source) + " is not a JSON object of texts; its texts show empty");
    return {};
  }
  std::map<std::string, std::string, std::less<>> texts;
  int skipped = 0;
  for (auto& [key, value] : j.items()) {
    if (value.is_string())
      texts[key] = value.get<std::string>();
    else
      ++skipped;
  }
  if (skipped)
    logLine("language pack " + std::string(source) + ": " + std::to_string(skipped) +
            " member(s) are not texts and were left out");
  return LanguagePack(std::move(texts));
}

// Returns a reference, so a missing key needs a string that outlives the call: the static one.
const std::string& LanguagePack::text(std::string_view key) const {
  static const std::string empty;
  auto it = texts_.find(key);
  return it == texts_.end() ? empty : it->second;
}

// Only a stored "zh" decides by itself; any other stored value is ignored and the device's code
// counts. So "" with "de" gives "lang/de".
std::string langpackName(std::string_view storedLang, std::string_view systemLanguageCode) {
  if (storedLang == "zh") return "lang/zh";
  switch (SystemInfo::languageOf(systemLanguageCode)) {
    case SystemLanguage::German: return "lang/de";
    case SystemLanguage::Italian: return "lang/it";
    case SystemLanguage::Russian: return "lang/ru";
    case SystemLanguage::Spanish: return "lang/es";
    case SystemLanguage::Other: break;
  }
  return kEnglishPack;
}

const LanguagePack& selectedLangpack() {
  static const LanguagePack none;
  Engine* engine = Engine::currentOrNull();
  // Without an engine there is nowhere to keep a pack, so nothing is chosen yet and a later call
  // can still do it.
  if (!engine) return none;
  Resources& res = engine->resources();
  // A kept pack wins over the settings, so changing the stored language does not change the texts
  // while it is kept.
  if (auto chosen = res.get<const LanguagePack>(kSelectedPack, true)) return *chosen;
  std::string name = langpackName(PlayerPersistentData::lang().value_or(""), SystemInfo::shared().languageCode());
  // Only the English and Chinese packs are written so far: another language reads English.
  if (name != kEnglishPack && !res.hasText(name)) name = kEnglishPack;
  auto pack = std::make_shared<const LanguagePack>(
      res.hasText(name) ? LanguagePack::parse(*res.text(name), name) : LanguagePack{});
  if (!res.hasText(name)) logLine("no language pack " + name + " in the content folder; texts show empty");
  // An empty pack is kept as well, so a missing one is not looked for, or logged, at every call.
  res.add<const LanguagePack>(kSelectedPack, pack);
  return *pack;
}

// With "{0}/{1}" and the arguments "3" and "10" the result is "3/10"; "{2}" would stay as written.
// Inserted text is not scanned again.
std::string fillPlaceholders(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      // Demands at least one character between the braces, so "{}" is copied and the number
      // conversion below never gets an empty string.
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        // At most three digits, which keeps the conversion far from overflow; "{1000}" is copied
        // as plain text.
        bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos && digits.size() < 4;
        if (numeric) {
          size_t index = std::stoul(std::string(digits));
          if (index < args.size()) {
            out += *(args.begin() + index);
            // Stops on the closing brace; the loop's increment then steps past it.
            i = close;
            continue;
          }
        }
      }
    }
    // Copies one character only, so a placeholder after a stray brace is still found: "{a{0}}"
    // with "x" gives "{ax}".
    out += format[i];
  }
  return out;
}

}  // namespace tumble
