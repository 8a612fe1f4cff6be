/*
 * Finds pools and levels inside the catalogue and returns pointers into it, which hold only as
 * long as the catalogue does.
 */
#include "game/data/Catalogue.h"

namespace tumble {

const Catalogue::Pool* Catalogue::pool(SHOP_TYPE type) const {
  switch (type) {
    case SHOP_TYPE::DOLL: return &dolls;
    case SHOP_TYPE::VEHICLE: return &vehicles;
    case SHOP_TYPE::KIT: return &kits;
    case SHOP_TYPE::PROP: return &props;
    // Null means the kind has no pool, unlike a pool that is empty.
    case SHOP_TYPE::COIN:
    case SHOP_TYPE::LEVEL: return nullptr;
  }
  return nullptr;
}

const LevelEntry* Catalogue::findLevel(int levelID) const {
  for (const LevelEntry& level : levels)
    if (level.levelID == levelID) return &level;
  return nullptr;
}

}  // namespace tumble
