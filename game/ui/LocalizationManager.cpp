/*
 * Splits the text table into one map per language when the manager is made, and answers lookups by
 * the current language. The manager is kept among the engine's resources, so GetInstance makes it
 * once per engine and existing can look without making it. The current language is held both in
 * the manager and in the player's stored data; setLang writes the two together, and the toggle and
 * the start-up step go through it.
 */
#include "game/ui/LocalizationManager.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/TextTable.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {
constexpr const char* kTable = "lang/table";
constexpr const char* kManager = "LocalizationManager";
}  // namespace

LocalizationManager::LocalizationManager(std::string_view tableText, std::string_view source,
                                         std::string_view systemLanguageCode) {
  TextTable table = TextTable::parse(tableText);
  for (const TextTable::Problem& p : table.problems)
    logLine("text table " + std::string(source) + ": line " + std::to_string(p.line) + " " + p.problem +
            "; it is left out");
  // The Western column is the one of the pack a device of this language reads.
  std::string western = langpackCode(english, systemLanguageCode);
  // Columns 0 and 1 are Chinese and English, so the search starts at 2 and 0 can stand for "no
  // column of its own". A device whose pack is English leaves it at 0, and dicLocal stays empty.
  size_t local = 0;
  for (size_t c = 2; c < std::size(kTextTableColumns); ++c)
    if (kTextTableColumns[c] == western) local = c;
  for (TextTable::Row& row : table.rows) {
    dic1[row.key] = row.texts[0];
    dic2[row.key] = row.texts[1];
    // An empty cell is not stored, so GetValue falls through to the English text instead of
    // returning a blank.
    if (local && local < row.texts.size() && !row.texts[local].empty()) dicLocal[row.key] = row.texts[local];
  }
}

LocalizationManager& LocalizationManager::GetInstance() {
  Resources& res = Engine::current().resources();
  if (auto made = res.get<LocalizationManager>(kManager, true)) return *made;
  std::optional<std::string> text = res.hasText(kTable) ? res.text(kTable) : std::nullopt;
  if (!text) logLine(std::string("no text table ") + kTable + " in the content folder; its texts stay as they are");
  auto manager = std::make_shared<LocalizationManager>(text.value_or(""), kTable, SystemInfo::shared().languageCode());
  res.add<LocalizationManager>(kManager, manager);
  // The channel decides only when nothing is stored; a language chosen earlier is kept.
  if (!PlayerPersistentData::lang()) PlayerPersistentData::lang(langForChannel(Constant::getChannel()));
  manager->setLang(PlayerPersistentData::lang().value_or(""));
  return *manager;
}

LocalizationManager* LocalizationManager::existing() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->resources().get<LocalizationManager>(kManager, true).get() : nullptr;
}

void LocalizationManager::setLang(std::string lan) {
  language = std::move(lan);
  PlayerPersistentData::lang(language);
}

const std::string* LocalizationManager::GetValue(std::string_view key) const {
  if (language == chinese) {
    auto it = dic1.find(key);
    return it == dic1.end() ? nullptr : &it->second;
  }
  // Reached for any language but "zh". With "en" on a Russian device, a key with a Russian cell
  // gives that text and one without gives the English. The pointer returned points into the map,
  // so it holds only while that entry stays in place.
  if (auto it = dicLocal.find(key); it != dicLocal.end()) return &it->second;
  auto it = dic2.find(key);
  return it == dic2.end() ? nullptr : &it->second;
}

std::string LocalizationManager::langForChannel(std::string_view channel) {
  return std::string(channel == "overseas" ? english : chinese);
}

void LocalizationManager::startLanguage(std::string_view channel) {
  // The channel's language has to be stored before the pack codes are compared below, since the
  // pack follows the stored language.
  GetInstance().setLang(langForChannel(channel));
  std::shared_ptr<const LanguagePack> chosen = recordedLangpack();
  if (chosen && chosen->code() == langpackCodeNow()) return;
  chosen = chooseLangpack();
  logLine("the language of this start is " + PlayerPersistentData::lang().value_or("") + ", its texts those of pack " +
          chosen->code());
  if (GameFlowData* flow = GameFlowData::instance()) flow->selectedLangpack = chosen;
}

void LocalizationManager::changeLang() {
  LocalizationManager& manager = GetInstance();
  // Goes by the stored language, not the manager's field; anything other than "zh" turns into
  // "zh".
  manager.setLang(std::string(PlayerPersistentData::lang() == chinese ? english : chinese));
}

}  // namespace tumble
