/*
 * Turns JSON texts into language packs and settles which pack the screens use. A choice starts
 * with langpackCode, goes through loadLangpack, which parses the pack and ties the English pack
 * and the plural rules to it, and ends in recordLangpack. Packs, plural table and choice are all
 * kept in the engine's resources under names, so a second request finds the first result. A lookup
 * tries the pack itself, then the English pack, then gives an empty text.
 */
#include "game/data/LanguagePack.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/PluralRules.h"

namespace tumble {

namespace {
constexpr const char* kSelectedPack = "selectedLangpack";
constexpr std::string_view kEnglish = "en";
constexpr const char* kPluralRulesText = "lang/plurals";

/// The plural rules of `code` from the content's plurals file, read once per engine.
std::shared_ptr<const PluralRules> pluralRulesOf(Resources& resources, const std::string& code) {
  auto table = resources.get<const PluralTable>(kPluralRulesText, true);
  if (!table) {
    auto parsed = std::make_shared<PluralTable>();
    if (std::optional<std::string> text =
            resources.hasText(kPluralRulesText) ? resources.text(kPluralRulesText) : std::nullopt) {
      *parsed = PluralTable::parse(*text);
      for (auto& [path, problem] : parsed->problems)
        logLine(std::string(kPluralRulesText) + ": " + path + ": " + problem + "; that rule is left out");
    } else {
      logLine(std::string("no plural rules ") + kPluralRulesText +
              " in the content folder; every count shows its \"other\" form");
    }
    // Stored even when the file is absent or faulty, so that its problems are logged once and not
    // again for each pack loaded.
    resources.add<const PluralTable>(kPluralRulesText, parsed);
    table = parsed;
  }
  const PluralRules* rules = table->find(code);
  if (!rules) {
    // An absent file leaves the table empty and has had its own log line above, so only a table
    // that holds languages logs the lack of this one.
    if (!table->languages.empty())
      logLine(std::string(kPluralRulesText) + " has no rules for \"" + code +
              "\"; its counts show their \"other\" form");
    return nullptr;
  }
  // Shares the table's lifetime: the table stays with the engine's resources.
  return std::shared_ptr<const PluralRules>(table, rules);
}
}  // namespace

LanguagePack LanguagePack::parse(std::string_view json, std::string_view source, std::string code) {
  // With exceptions off, a syntax error gives a discarded value, which is not an object either, so
  // the one test below covers broken JSON and JSON of another kind.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (!j.is_object()) {
    logLine("language pack " + std::string(source) + " is not a JSON object of texts; its texts show empty");
    return LanguagePack({}, std::move(code));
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
  return LanguagePack(std::move(texts), std::move(code));
}

bool LanguagePack::reportMissing(std::string_view key) const {
  // The insert doubles as the test for a repeat: it fails for a key already in the set. The set is
  // mutable because the lookups that fill it are const.
  if (!reportedMissing_.insert(std::string(key)).second) return false;
  bool english = english_ && english_->has(key);
  logLine("language pack " + (code_.empty() ? std::string("(made in code)") : code_) + " has no key \"" +
          std::string(key) + "\"; " + (english ? "its label shows the English text" : "its label shows empty"));
  return true;
}

// The reference points into this pack, into the English pack it holds, or to the static empty
// text, so it must not be used after the pack is gone.
const std::string& LanguagePack::text(std::string_view key) const {
  static const std::string empty;
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  reportMissing(key);
  // Asking has() first keeps the English pack from logging the same key as missing a second time.
  if (english_ && english_->has(key)) return english_->text(key);
  return empty;
}

std::string LanguagePack::format(std::string_view key, std::initializer_list<TextArg> args) const {
  return formatText(text(key), args, plurals_.get());
}

const std::string& LanguagePack::text(std::string_view key, std::string_view otherKey) const {
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  // Shares the set with reportMissing, so a key logged here is not logged again by the lookup with
  // one key.
  if (reportedMissing_.insert(std::string(key)).second)
    logLine("language pack " + (code_.empty() ? std::string("(made in code)") : code_) + " has no key \"" +
            std::string(key) + "\"; its label shows the text of \"" + std::string(otherKey) + "\"");
  return text(otherKey);
}

std::string langpackResource(std::string_view code) { return "lang/" + std::string(code); }

// Of the stored values only "zh" decides anything. A stored "de" on an Italian system still gives
// "it".
std::string langpackCode(std::string_view storedLang, std::string_view systemLanguageCode) {
  if (storedLang == "zh") return "zh";
  switch (SystemInfo::languageOf(systemLanguageCode)) {
    case SystemLanguage::German: return "de";
    case SystemLanguage::Italian: return "it";
    case SystemLanguage::Russian: return "ru";
    case SystemLanguage::Spanish: return "es";
    case SystemLanguage::Other: break;
  }
  return "en";
}

std::shared_ptr<const LanguagePack> loadLangpack(Resources& resources, const std::string& name, std::string code) {
  // The name alone is the cache key: a second call with the same name and another code gets the
  // pack made for the first code.
  if (auto parsed = resources.get<const LanguagePack>(name, true)) return parsed;
  std::shared_ptr<LanguagePack> pack;
  if (resources.hasText(name)) {
    pack = std::make_shared<LanguagePack>(LanguagePack::parse(*resources.text(name), name, code));
  } else {
    logLine("no language pack " + name + " in the content folder; its texts show " +
            (code == kEnglish ? "empty" : "in English"));
    pack = std::make_shared<LanguagePack>(LanguagePack({}, code));
  }
  // The recursion ends after one step, because the inner call carries the English code and skips
  // this line.
  if (code != kEnglish) pack->setEnglish(loadLangpack(resources, langpackResource(kEnglish), std::string(kEnglish)));
  if (!code.empty()) pack->setPlurals(pluralRulesOf(resources, code));
  // Stored as const only once the English pack and the plural rules are set, since all later
  // callers share this object.
  resources.add<const LanguagePack>(name, pack);
  return pack;
}

std::string langpackCodeNow() {
  return langpackCode(PlayerPersistentData::lang().value_or(""), SystemInfo::shared().languageCode());
}

std::shared_ptr<const LanguagePack> recordedLangpack() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->resources().get<const LanguagePack>(kSelectedPack, true) : nullptr;
}

void recordLangpack(std::shared_ptr<const LanguagePack> pack) {
  Engine::current().resources().add<const LanguagePack>(kSelectedPack, std::move(pack));
}

std::shared_ptr<const LanguagePack> chooseLangpack() {
  Resources& res = Engine::current().resources();
  std::string code = langpackCodeNow();
  auto pack = loadLangpack(res, langpackResource(code), code);
  // Only a pack without a single text is swapped for the English one. A pack with some texts stays
  // and falls back key by key.
  if (pack->texts().empty() && code != kEnglish)
    pack = loadLangpack(res, langpackResource(kEnglish), std::string(kEnglish));
  recordLangpack(pack);
  return pack;
}

std::shared_ptr<const LanguagePack> selectedLangpackShared() {
  if (!Engine::currentOrNull()) return nullptr;
  if (auto chosen = recordedLangpack()) return chosen;
  return chooseLangpack();
}

bool chinesePackSelected() { return selectedLangpack().code() == "zh"; }

const LanguagePack& selectedLangpack() {
  // Stands in when there is no engine: it has no texts and no English pack, so each lookup gives
  // an empty text.
  static const LanguagePack none;
  auto pack = selectedLangpackShared();
  // The local pointer ends here, so the reference relies on the engine's resources to keep the
  // pack. Code that needs it for longer holds selectedLangpackShared instead.
  return pack ? *pack : none;
}

// One pass from left to right; inserted text is not searched for placeholders. "{1}-{0} {x}" with
// "a" and "b" gives "b-a {x}".
std::string fillPlaceholders(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view digits = format.substr(i + 1, close - i - 1);
        // At most three digits are taken, which keeps stoul within its range. "{1000}" therefore
        // stays as text.
        bool numeric = digits.find_first_not_of("0123456789") == std::string_view::npos && digits.size() < 4;
        if (numeric) {
          size_t index = std::stoul(std::string(digits));
          if (index < args.size()) {
            out += *(args.begin() + index);
            // The loop's own step then moves past the closing brace.
            i = close;
            continue;
          }
        }
      }
    }
    // Only this one character is copied and the search goes on right behind it, so "{{0}" with "a"
    // gives "{a".
    out += format[i];
  }
  return out;
}

}  // namespace tumble
