#pragma once
// Every key the game keeps in the preference store, with its default: the store's contract. Keys
// built from an item key or an id are made by the functions below. Int values are 32-bit signed.
#include <array>
#include <string>
#include <string_view>

#include "game/core/Enums.h"

namespace tumble::prefkeys {

/// int, default 0: the coin balance (the coin counter and the daily reward read it with 20000).
inline constexpr std::string_view Coin = "Coin";
inline constexpr int CoinDefault = 0;
/// string: item keys joined by '-'.
inline constexpr std::string_view ShopItemOwned = "ShopItemOwned";
inline constexpr std::string_view ShopItemOwnedDefault = "LEVEL0-DOLL0";
/// string: entries "levelID:score" joined by '-'.
inline constexpr std::string_view BestScore = "BestScore";
inline constexpr std::string_view BestScoreDefault = " 0:0";
/// string: year, month, day and reward index joined by ':'.
inline constexpr std::string_view DailyReward = "DailyReward";
inline constexpr std::string_view DailyRewardDefault = "2017:12:20:-1";
/// int, default 1: 1 = sound effects on.
inline constexpr std::string_view Sound = "Sound";
/// int, default 1: 1 = slow-motion effects on.
inline constexpr std::string_view Slow = "Slow";
/// int, default 1 (stored by the music switch when absent): 1 = all audio audible.
inline constexpr std::string_view Music = "music";
/// string, no default (tested for presence): "zh" or "en".
inline constexpr std::string_view Lang = "lang";
/// float, default 45: advertising timing from the remote configuration.
inline constexpr std::string_view TimeShowAds = "TimeShowAds";
inline constexpr float TimeShowAdsDefault = 45;
/// int, default 0: advertising switch from the remote configuration.
inline constexpr std::string_view OpenAdsOnAwake = "OpenAdsOnAwake";
/// int, default 0: reset when a new day's login reward is offered.
inline constexpr std::string_view RewardedLevelPlayToday = "RewardedLevelPlayToday";
/// int, default 0: 1 = the player answered the rating request.
inline constexpr std::string_view RateTheGame = "RateTheGame";
/// int, default 0: 1 = the unlock-button panel's offer was taken.
inline constexpr std::string_view UnlockNow = "UnlockNow";
/// int, default 0 each: 1 = a video was watched on the video unlock panel for that category.
inline constexpr std::array<std::string_view, 4> VideoWatchedFlags = {"Roles", "Cars", "Items", "SelectPropss"};

/// The fixed keys above, for checks that a content key does not collide with one.
inline constexpr std::array<std::string_view, 17> Fixed = {
    Coin,        ShopItemOwned,  BestScore,    DailyReward, Sound,     Slow,          Music,
    Lang,        TimeShowAds,    OpenAdsOnAwake, RewardedLevelPlayToday, RateTheGame, UnlockNow,
    "Roles",     "Cars",         "Items",      "SelectPropss"};

/// int, default 0: an item key ("DOLL3") holding 1 marks the item owned.
inline std::string itemOwned(std::string_view itemKey) { return std::string(itemKey); }
/// int, default 0: "Level" + item key ("LevelLEVEL3") holding 1 marks an item unlocked by a video at
/// the level select.
inline std::string levelVideoUnlocked(std::string_view itemKey) { return "Level" + std::string(itemKey); }
/// int, default 0: qualifying runs of an unlock mission ("UnlockMission:VEHICLE:4").
inline std::string unlockMission(SHOP_TYPE type, int id) {
  return "UnlockMission:" + std::string(shopTypeName(type)) + ":" + std::to_string(id);
}
/// int, default 0: "Role", "Car", "Item" or "SelectProps" + id holding 1: paid for with coins in the
/// gameplay scene's shop.
inline std::string paidInGameplay(E_Item category, int id) {
  static constexpr std::array<std::string_view, 4> words = {"Role", "Car", "Item", "SelectProps"};
  return std::string(words[static_cast<size_t>(category)]) + std::to_string(id);
}
/// int, default 0: "SelectPropsCoinBtn" + 0..8, read by the prop selection.
inline std::string selectPropsCoinBtn(int index) { return "SelectPropsCoinBtn" + std::to_string(index); }
/// The record of an achievement lives under its own key (`GameAchievement::achiePref`), string,
/// default "0:0".
inline constexpr std::string_view AchievementRecordDefault = "0:0";

}  // namespace tumble::prefkeys
