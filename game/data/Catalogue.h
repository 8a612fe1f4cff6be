#pragma once
// The game's catalogue as read from content: the levels, the four item pools and the achievement
// definitions, in authored order. It owns the pool entries (detached InstantiateObjects that stand
// for the items' templates); it is read-only once loaded and shared by every GameFlowData copy.
#include <memory>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/InstantiateObject.h"
#include "game/data/GameAchievement.h"
#include "game/data/LevelEntry.h"

namespace tumble {

struct Catalogue {
  using Pool = std::vector<std::unique_ptr<InstantiateObject>>;

  /// The levelID the gameplay scene plays when it is started without the level select.
  int startLevel = 0;
  std::vector<LevelEntry> levels;
  Pool dolls, vehicles, kits, props;
  std::vector<GameAchievement> achievements;

  /// The pool of DOLL, VEHICLE, KIT or PROP; null for COIN and LEVEL.
  const Pool* pool(SHOP_TYPE type) const;
  /// The first level with this id, or null.
  const LevelEntry* findLevel(int levelID) const;
};

}  // namespace tumble
