/*
 * Turns the catalogue's JSON into a Catalogue, or into reported problems and no catalogue. Each
 * section reader walks its array, reads all the fields of an entry before judging it, so that one
 * pass reports as much as it can, and keeps only complete entries. The level and pool readers also
 * return the ids they met, dropped entries included. The checks on the free items and the start
 * level need those ids, so they run after the sections are read.
 */
#include "game/data/CatalogueLoader.h"

#include <algorithm>
#include <map>
#include <optional>

#include "game/data/ContentReader.h"
#include "game/data/PrefKeys.h"

namespace tumble {

namespace {

using nlohmann::json;

struct Names {
  std::string en, zh;
  /// The names in Russian, German, Spanish and Italian that the entry gives, by language code.
  std::map<std::string, std::string, std::less<>> local;
};

// The English and Chinese names are required and the other four optional: an entry without a
// German name is complete, and an unreadable one is just left out of `local`. None makes the
// caller drop the entry.
std::optional<Names> readNames(ContentReader& r, const json& entry, const std::string& path) {
  const json* names = r.object(entry, path, "name");
  if (!names) return std::nullopt;
  std::string at = ContentReader::child(path, "name");
  r.rejectUnknownMembers(*names, at, {"en", "zh", "ru", "de", "es", "it"});
  auto en = r.text(*names, at, "en");
  auto zh = r.text(*names, at, "zh");
  // Tested only after both were read, so a bad English name does not keep the Chinese one from
  // being checked.
  if (!en || !zh) return std::nullopt;
  Names out{*en, *zh, {}};
  for (const char* code : {"ru", "de", "es", "it"})
    if (names->contains(code))
      if (auto name = r.text(*names, at, code)) out.local[code] = *name;
  return out;
}

/// Reports a repeated id: `seen` maps each id to the path of its first entry.
void checkUnique(ContentReader& r, std::map<int, std::string>& seen, int id, const std::string& path,
                 std::string_view what) {
  // `emplace` leaves an existing entry as it is, so with id 4 on the second, fourth and seventh
  // entries, both later ones are reported against the second.
  auto [it, fresh] = seen.emplace(id, path);
  if (!fresh) r.problem(path, std::string(what) + " " + std::to_string(id) + " is used again (first at " + it->second + ")");
}

/// Every id an entry carried (also of entries dropped for other problems) with its price, if read.
using IdsSeen = std::map<int, std::optional<int>>;

// Appends the complete entries of one pool to `pool`. Two maps are kept: `ids` holds paths for the
// message about repeats, while `seen` holds prices for the caller's check of item 0.
IdsSeen readPool(ContentReader& r, const json& root, const char* key, Catalogue::Pool& pool) {
  IdsSeen seen;
  const json* items = r.array(root, "", key);
  if (!items) return seen;
  std::string at = ContentReader::child("", key);
  std::map<int, std::string> ids;
  for (size_t i = 0; i < items->size(); ++i) {
    const json& entry = (*items)[i];
    std::string path = ContentReader::child(at, i);
    if (!r.expectObject(entry, path)) continue;
    r.rejectUnknownMembers(entry, path, {"id", "price", "name", "template"});
    auto id = r.integer(entry, path, "id", 0);
    auto price = r.integer(entry, path, "price", 0);
    auto names = readNames(r, entry, path);
    auto templateName = r.text(entry, path, "template");
    if (id) checkUnique(r, ids, *id, ContentReader::child(path, "id"), "id");
    // Recorded before the entry can be dropped, so an item with a broken name still counts as
    // present. A repeated id keeps the price of its first entry.
    if (id) seen.emplace(*id, price);
    // A repeated id does not stop the entry here; the problem already reported makes
    // `readCatalogue` refuse the whole result.
    if (!id || !price || !names || !templateName) continue;
    auto item = std::make_unique<InstantiateObject>();
    item->id = *id;
    item->price = *price;
    item->itemName = names->en;
    item->itemNameZH = names->zh;
    item->localNames = names->local;
    item->templateName = *templateName;
    pool.push_back(std::move(item));
  }
  return seen;
}

IdsSeen readLevels(ContentReader& r, const json& root, std::vector<LevelEntry>& levels) {
  IdsSeen seen;
  const json* list = r.array(root, "", "levels");
  if (!list) return seen;
  std::map<int, std::string> ids;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    std::string path = ContentReader::child("/levels", i);
    if (!r.expectObject(entry, path)) continue;
    r.rejectUnknownMembers(entry, path, {"levelID", "price", "name", "template"});
    auto id = r.integer(entry, path, "levelID", 0);
    // A negative price hides the level from the level select.
    auto price = r.integer(entry, path, "price");
    auto names = readNames(r, entry, path);
    auto templateName = r.text(entry, path, "template");
    if (id) checkUnique(r, ids, *id, ContentReader::child(path, "levelID"), "levelID");
    if (id) seen.emplace(*id, price);
    if (!id || !price || !names || !templateName) continue;
    // The values go in by position, so their order must follow LevelEntry's members; swapping two
    // of the strings would still compile.
    levels.push_back({*id, *price, names->en, names->zh, *templateName, names->local});
  }
  return seen;
}

// Returns no ids, unlike the other section readers, because no later check refers to an
// achievement.
void readAchievements(ContentReader& r, const json& root, std::vector<GameAchievement>& out) {
  const json* list = r.array(root, "", "achievements");
  if (!list) return;
  std::map<std::string, std::string> keys;
  for (size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    std::string path = ContentReader::child("/achievements", i);
    if (!r.expectObject(entry, path)) continue;
    r.rejectUnknownMembers(entry, path, {"achieID", "achieAmount", "achieReward", "achiePref"});
    auto id = r.integer(entry, path, "achieID", 0);
    // A target of 0 would finish at once and divide the panel's progress bar by zero.
    auto amount = r.integer(entry, path, "achieAmount", 1);
    auto reward = r.integer(entry, path, "achieReward", 0);
    auto pref = r.text(entry, path, "achiePref");
    if (pref) {
      std::string at = ContentReader::child(path, "achiePref");
      if (prefkeys::storedTypeOf(*pref)) {
        r.problem(at, "\"" + *pref + "\" is a key the game already stores other data under");
        // Reached only for a key that no other data uses, so `keys` holds just the keys accepted
        // so far. In both failing cases the reset makes the test below drop the entry.
        pref.reset();
      } else if (auto [it, fresh] = keys.emplace(*pref, at); !fresh) {
        r.problem(at, "\"" + *pref + "\" is used again (first at " + it->second + "); two achievements would share one record");
        pref.reset();
      }
    }
    if (!id || !amount || !reward || !pref) continue;
    out.emplace_back(*id, *amount, *reward, *pref);
  }
}

/// Level 0 and doll 0 are owned from the first launch, so they must be free; the game starts with doll 0.
void checkFreeItem(ContentReader& r, const IdsSeen& seen, const char* path, std::string_view what) {
  // An entry 0 whose price could not be read passes both branches, since it exists and its price
  // has no value to compare. A price of 50 is reported as found 50.
  auto it = seen.find(0);
  if (it == seen.end())
    r.problem(path, "there is no " + std::string(what) + " with id 0, which every player owns from the start");
  else if (it->second && *it->second != 0)
    r.problem(path, std::string(what) + " 0 is owned from the start and must have price 0, found " +
                        std::to_string(*it->second));
}

}  // namespace

// Null means at least one problem was reported. The caller gets a complete catalogue or none,
// never the part that could be read.
std::shared_ptr<Catalogue> readCatalogue(const json& document, const std::string& fileName,
                                               ContentProblems& problems) {
  ContentReader r(fileName, problems);
  if (!r.expectObject(document, "/")) return nullptr;
  r.rejectUnknownMembers(document, "", {"startLevel", "levels", "dolls", "vehicles", "kits", "props", "achievements"});
  auto c = std::make_shared<Catalogue>();
  auto startLevel = r.integer(document, "", "startLevel", 0);
  // `contains` comes first because indexing a const JSON object with an absent key is undefined.
  // The two flags hold back the later checks when the array itself is absent or of the wrong type,
  // which would otherwise add a misleading report of a missing id 0. An empty array still counts
  // as present, so it does get that report.
  bool hasLevels = document.contains("levels") && document["levels"].is_array();
  bool hasDolls = document.contains("dolls") && document["dolls"].is_array();
  IdsSeen levelIds = readLevels(r, document, c->levels);
  IdsSeen dollIds = readPool(r, document, "dolls", c->dolls);
  readPool(r, document, "vehicles", c->vehicles);
  readPool(r, document, "kits", c->kits);
  readPool(r, document, "props", c->props);
  readAchievements(r, document, c->achievements);
  if (hasLevels) checkFreeItem(r, levelIds, "/levels", "level");
  if (hasDolls) checkFreeItem(r, dollIds, "/dolls", "doll");
  if (startLevel) {
    c->startLevel = *startLevel;
    // Compared with the ids met, not with `c->levels`, so a start level whose entry was dropped
    // for another fault is not also reported as nonexistent.
    if (hasLevels && !levelIds.count(*startLevel))
      r.problem("/startLevel", "no level has levelID " + std::to_string(*startLevel));
  }
  // Comes after all the checks, so the lists built above, which may have gaps or repeated ids,
  // leave this function only when nothing was reported.
  if (r.problemCount() > 0) return nullptr;
  return c;
}

std::shared_ptr<Catalogue> loadCatalogue(const std::filesystem::path& path, ContentProblems& problems) {
  // Content files are named as they sit in the content folder, which holds the catalogue itself.
  std::string name = path.filename().string();
  // This reader only opens and parses the file; `readCatalogue` makes its own with the same name
  // and problem list, so both stages report alike.
  ContentReader r(name, problems);
  auto document = r.readFile(path);
  if (!document) return nullptr;
  return readCatalogue(*document, name, problems);
}

}  // namespace tumble
