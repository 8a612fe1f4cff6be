/*
 * Holds the run's view of the catalogue: levels, item pools, achievements and language packs. The
 * constructor fills the lists from the catalogue, then awake claims the singleton, sorts the
 * levels and, on the first claim, loads the packs. Achievement calls go to every definition with
 * the given id, and then achievementsUpdated is raised for its listeners.
 */
#include "game/data/GameFlowData.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble {

namespace {
// The view holds bare pointers to items the catalogue owns; they stay good because catalogue_
// shares ownership of it.
GameFlowData::ItemPool viewOf(const Catalogue::Pool& pool) {
  GameFlowData::ItemPool view;
  view.reserve(pool.size());
  for (const auto& item : pool) view.push_back(item.get());
  return view;
}
}  // namespace

// A null catalogue is replaced by an empty one, so the code below can use catalogue_ without a
// check.
GameFlowData::GameFlowData(std::shared_ptr<const Catalogue> catalogue)
    : catalogue_(catalogue ? std::move(catalogue) : std::make_shared<const Catalogue>()) {
  for (const LevelEntry& level : catalogue_->levels) levelList.push_back(&level);
  dollPool = viewOf(catalogue_->dolls);
  vehiclePool = viewOf(catalogue_->vehicles);
  kitPool = viewOf(catalogue_->kits);
  propPool = viewOf(catalogue_->props);
  achievementPool = catalogue_->achievements;
  levelTemplate = catalogue_->findLevel(catalogue_->startLevel);
}

GameFlowData* GameFlowData::instance() { return Singleton<GameFlowData>::get(true); }

void GameFlowData::awake() {
  bool first = Singleton<GameFlowData>::claim(this, SingletonLife::Persistent);
  SortLevels();
  if (first) LoadLanguagleFile();
}

// chooseLangpack runs only when no pack is recorded, and after all six have been loaded.
void GameFlowData::LoadLanguagleFile() {
  Resources& res = Engine::current().resources();
  langEN = loadLangpack(res, langEngPack, "en");
  langRUS = loadLangpack(res, langRusPack, "ru");
  langGER = loadLangpack(res, langGerPack, "de");
  langSPN = loadLangpack(res, langSpnPack, "es");
  langITA = loadLangpack(res, langItaPack, "it");
  langCN = loadLangpack(res, langTextZH, "zh");
  // A pack already in use this run (read before the catalogue existed) stays in use.
  selectedLangpack = recordedLangpack();
  if (!selectedLangpack) selectedLangpack = chooseLangpack();
}

void GameFlowData::onDestroy() { Singleton<GameFlowData>::release(this); }

PlayerPersistentData* GameFlowData::pData() const { return PlayerPersistentData::instance(); }

// Coins and levels have no item pool, so callers must be ready for null. The last return covers a
// value outside the enumeration.
const GameFlowData::ItemPool* GameFlowData::pool(SHOP_TYPE type) const {
  switch (type) {
    case SHOP_TYPE::DOLL: return &dollPool;
    case SHOP_TYPE::VEHICLE: return &vehiclePool;
    case SHOP_TYPE::KIT: return &kitPool;
    case SHOP_TYPE::PROP: return &propPool;
    case SHOP_TYPE::COIN:
    case SHOP_TYPE::LEVEL: return nullptr;
  }
  return nullptr;
}

void GameFlowData::SortLevels() {
  // The player's own levels keep their place after the built-in ones, in the order they were read.
  size_t builtIn = static_cast<size_t>(
      std::stable_partition(levelList.begin(), levelList.end(), [](const LevelEntry* l) { return !l->userMade; }) -
      levelList.begin());
  // Sorts the built-in levels by rising price. Equal prices may change places: A at 5, B at 5 and
  // C at 1 become C, B, A. Writing i + 1 < builtIn avoids the wrap that builtIn - 1 would give at
  // zero.
  for (size_t i = 0; i + 1 < builtIn; ++i)
    for (size_t j = i + 1; j < builtIn; ++j)
      if (levelList[i]->price > levelList[j]->price) std::swap(levelList[i], levelList[j]);
}

void GameFlowData::UpdateAchievement(int id, int64_t amount) {
  for (GameAchievement& a : achievementPool)
    if (a.achieID == id) a.UpdateAchievement(amount);
  // Raised even when no definition matched or changed, so listeners cannot take it as proof of
  // progress.
  achievementsUpdated.raise();
}

void GameFlowData::TakeAchievement(int id) {
  // Definitions sharing an id advance together but finish apart: a claim pays only those that are
  // finished, so claiming "10 runs" neither pays nor freezes "100 runs" still under way.
  for (GameAchievement& a : achievementPool)
    if (a.achieID == id && a.currentState() == GameAchievement::kFinished) a.TakeReward();
  achievementsUpdated.raise();
}

// Counts claimed achievements only; one that is finished but unpaid is left out.
int GameFlowData::CountComplete() const {
  int done = 0;
  for (const GameAchievement& a : achievementPool)
    if (a.currentState() == GameAchievement::kClaimed) ++done;
  return done;
}

}  // namespace tumble
