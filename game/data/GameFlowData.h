#pragma once
// The cross-scene holder of what the game knows about its content: the levels, the four item pools,
// the achievement definitions, and the hand-over between the menu and the gameplay scene (which
// level to play, whether to open the level list on return, how many runs have ended). It holds no
// player progress (that is PlayerPersistentData). The first copy created becomes the instance and
// survives scene changes; a copy in a reloaded scene removes itself.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/Enums.h"
#include "game/data/Catalogue.h"
#include "game/data/LanguagePack.h"

namespace tumble {

class InstantiateObject;
class PlayerPersistentData;

class GameFlowData : public Behaviour {
 public:
  using ItemPool = std::vector<const InstantiateObject*>;

  /// The pools and lists point into `catalogue`, which the copy keeps alive; null gives empty ones.
  /// `levelTemplate` starts as the catalogue's start level.
  explicit GameFlowData(std::shared_ptr<const Catalogue> catalogue = nullptr);

  /// The recorded instance, else the first one found in the loaded scenes (then recorded), else null.
  static GameFlowData* instance();

  /// The level the gameplay scene spawns: set by the level select before it loads the scene.
  const LevelEntry* levelTemplate = nullptr;
  /// Every level, sorted by price when the copy is created; the level select shows this order.
  std::vector<const LevelEntry*> levelList;
  /// The pools of DOLL, VEHICLE, KIT and PROP in shop order.
  ItemPool dollPool, vehiclePool, kitPool, propPool;
  std::vector<GameAchievement> achievementPool;
  /// True when the menu scene should open on the level list.
  bool loadLevelsList = false;
  /// Runs ended since the application started; never stored.
  int simulateCount = 0;

  /// The content texts of the six language packs (English, Russian, German, Spanish, Italian,
  /// Chinese), the packs read from them, and the pack in use; see LoadLanguagleFile.
  std::string langEngPack = langpackResource("en"), langRusPack = langpackResource("ru"),
              langGerPack = langpackResource("de"), langSpnPack = langpackResource("es"),
              langItaPack = langpackResource("it"), langTextZH = langpackResource("zh");
  std::shared_ptr<const LanguagePack> langEN, langRUS, langGER, langSPN, langITA, langCN;
  std::shared_ptr<const LanguagePack> selectedLangpack;

  /// Reads the six packs and takes the one in use: Chinese when "lang" is "zh", else the pack of
  /// the system language (German, Italian, Russian, Spanish), English for any other. Runs once,
  /// when the first copy becomes the instance; the choice holds for the rest of the run.
  void LoadLanguagleFile();

  /// Raised after every UpdateAchievement and TakeAchievement, so a visible achievements panel can
  /// refresh (its summary counts the claim too).
  Event<> achievementsUpdated;

  /// The player data instance.
  PlayerPersistentData* pData() const;
  /// The pool of a category: DOLL, VEHICLE, KIT, PROP; null for COIN and LEVEL (see levelList).
  const ItemPool* pool(SHOP_TYPE type) const;
  /// The catalogue the pools point into (never null).
  const Catalogue& catalogue() const { return *catalogue_; }

  /// Sorts levelList in place by ascending price with the exchange sort the level select's order
  /// is defined by (levels of equal price are not kept in authored order); the player's own
  /// levels follow, in the order they were read.
  void SortLevels();
  /// Advances every definition whose achieID is `id` by `amount`.
  void UpdateAchievement(int id, int64_t amount);
  /// Pays the prize of every finished definition whose achieID is `id`.
  void TakeAchievement(int id);
  /// The number of definitions whose prize has been claimed.
  int CountComplete() const;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  std::shared_ptr<const Catalogue> catalogue_;
};

}  // namespace tumble
