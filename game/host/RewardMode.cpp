#include "game/host/RewardMode.h"

#include "engine/core/Log.h"
#include "game/data/ItemKey.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble {

int firstRewardId(RewardMode mode) { return mode == RewardMode::DOLL ? 1 : 0; }
int lastRewardId(RewardMode mode) { return mode == RewardMode::DOLL ? 7 : 6; }

std::string rewardItemKey(RewardMode mode, int id) {
  static constexpr SHOP_TYPE types[] = {SHOP_TYPE::DOLL, SHOP_TYPE::PROP, SHOP_TYPE::VEHICLE};
  return ItemKey{types[static_cast<int>(mode)], id}.text();
}

bool rewardItemOwned(RewardMode mode, int id) {
  std::string key = rewardItemKey(mode, id);
  if (PlayerPersistentData::ownedFlag(key)) return true;
  // The owned list counts too: an item bought with coins is not on offer again (and from then on
  // carries its mark, so the check above answers without another write).
  PlayerPersistentData* data = PlayerPersistentData::instance();
  return data && data->hasShopItem(key, id);
}

bool allRewardItemsOwned(RewardMode mode) {
  for (int id = firstRewardId(mode); id <= lastRewardId(mode); ++id)
    if (!rewardItemOwned(mode, id)) return false;
  return true;
}

void grantRewardItem(RewardMode mode, int id) {
  std::string key = rewardItemKey(mode, id);
  PlayerPersistentData::setOwnedFlag(key);
  logLine("获得奖励" + key);
}

std::string rewardTip(RewardMode mode) {
  // The Chinese pack holds the three tips as they have always read, "new vehicle" in each.
  static constexpr const char* keys[] = {"rewardtipdoll", "rewardtipprop", "rewardtipvehicle"};
  return selectedLangpack().text(keys[static_cast<int>(mode)]);
}

}  // namespace tumble
