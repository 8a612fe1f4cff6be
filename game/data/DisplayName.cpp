/*
 * Picks an item's or level's name by the code of the selected language pack, falling back to the
 * English name when the wanted one is missing or empty.
 */
#include "game/data/DisplayName.h"

#include "game/core/InstantiateObject.h"
#include "game/data/LanguagePack.h"
#include "game/data/LevelEntry.h"

namespace tumble {

namespace {
// Returns a reference to one of the strings passed in, so the name lives only as long as its item
// or level.
const std::string& pick(const std::string& english, const std::string& chinese,
                        const std::map<std::string, std::string, std::less<>>& local) {
  const std::string& code = selectedLangpack().code();
  if (code == "zh") return chinese.empty() ? english : chinese;
  auto it = local.find(code);
  return it == local.end() || it->second.empty() ? english : it->second;
}
}  // namespace

const std::string& displayName(const InstantiateObject& item) {
  return pick(item.itemName, item.itemNameZH, item.localNames);
}

const std::string& displayName(const LevelEntry& level) {
  return pick(level.levelName, level.levelZhName, level.localNames);
}

}  // namespace tumble
