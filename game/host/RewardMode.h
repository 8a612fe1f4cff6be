#pragma once
// The three kinds of item the video offers give away, and what the offers need to know of them:
// the category word of their item keys, the ids they draw from, whether an item is owned, the grant
// and the tip that follows it.
#include <string>

namespace tumble {

/// The member names are the category words of the items' keys.
enum class RewardMode { DOLL = 0, PROP = 1, VEHICLE = 2 };

/// The ids the offers draw from, both ends included: dolls 1 to 7 (doll 0 is every player's),
/// props and vehicles 0 to 6.
int firstRewardId(RewardMode mode);
int lastRewardId(RewardMode mode);
/// The item key, such as "DOLL3".
std::string rewardItemKey(RewardMode mode, int id);
/// Whether the player owns the item, by its ownership mark or by the owned list.
bool rewardItemOwned(RewardMode mode, int id);
/// Whether every id of the offers' range is owned.
bool allRewardItemsOwned(RewardMode mode);
/// Marks the item owned (1 under its key) and logs "获得奖励" followed by the key.
void grantRewardItem(RewardMode mode, int id);
/// The host tip after a random item was granted, in the pack in use.
std::string rewardTip(RewardMode mode);

}  // namespace tumble
