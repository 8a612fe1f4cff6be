#pragma once
// Every key the game keeps in the preference store, with its type and default: the store's
// contract. Only PlayerPersistentData reads and writes them. Keys built from an item key or an id
// are made by the functions below; `storedTypeOf` names the type of any key of the game, so the
// `prefs` command stores a hand-set value the way the game reads it. Int values are 32-bit signed.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PrefValue.h"
#include "game/core/Enums.h"

namespace tumble::prefkeys {

struct IntKey {
  std::string_view name;
  int def;
};
struct FloatKey {
  std::string_view name;
  float def;
};
struct StringKey {
  std::string_view name;
  std::string_view def;
};

/// The coin balance.
inline constexpr IntKey Coin{"Coin", 0};
/// Stored once, directly, on a first launch (no "Coin" stored): the balance a new player starts with.
inline constexpr int CoinFirstLaunch = 20000;
/// A balance found stored as something that says no number ("Coin" as the text "abc"), kept as it
/// was found when the balance starts again from 0, so no one's coins vanish without a trace.
inline constexpr StringKey CoinUnreadable{"CoinUnreadable", ""};
/// Item keys joined by '-'.
inline constexpr StringKey ShopItemOwned{"ShopItemOwned", "LEVEL0-DOLL0"};
/// Entries "levelID:score" joined by '-'.
inline constexpr StringKey BestScore{"BestScore", " 0:0"};
/// Year, month, day and reward index joined by ':'.
inline constexpr StringKey DailyReward{"DailyReward", "2017:12:20:-1"};
/// 1 = sound effects on.
inline constexpr IntKey Sound{"Sound", 1};
/// 1 = slow-motion effects on.
inline constexpr IntKey Slow{"Slow", 1};
/// 1 = all audio audible, 0 = silent (stored by the music switch when absent).
inline constexpr IntKey Music{"music", 1};
/// "zh" or "en", the chosen interface language; no default (tested for presence).
inline constexpr StringKey Lang{"lang", ""};
/// The name of the picture the doll's face was made from ("cat.jpg"), empty when it wears none; the
/// face itself, cropped to the head, is the file `PhotoFace::kStoredFile` in the data folder.
inline constexpr StringKey Face{"Face", ""};
/// Advertising timing from the remote configuration.
inline constexpr FloatKey TimeShowAds{"TimeShowAds", 45};
/// Advertising switch from the remote configuration.
inline constexpr IntKey OpenAdsOnAwake{"OpenAdsOnAwake", 0};
/// Reset when a new day's login reward is offered.
inline constexpr IntKey RewardedLevelPlayToday{"RewardedLevelPlayToday", 0};
/// 1 = the player answered the rating request.
inline constexpr IntKey RateTheGame{"RateTheGame", 0};
/// 1 = the unlock-button panel's offer was taken.
inline constexpr IntKey UnlockNow{"UnlockNow", 0};
/// The desktop window's size in points when last closed (0: none yet) and whether it was full screen.
inline constexpr IntKey WindowWidth{"windowWidth", 0};
inline constexpr IntKey WindowHeight{"windowHeight", 0};
inline constexpr IntKey Fullscreen{"fullscreen", 0};
/// 1 = the player has launched with the two taps, so the first runs' hint on them is no longer shown.
inline constexpr IntKey HintLaunchSeen{"hintLaunchSeen", 0};
/// 1 = the player has launched a doll without a vehicle, so the hint on the push arrow is done.
inline constexpr IntKey HintPushSeen{"hintPushSeen", 0};
/// 1 = a video was watched on the video unlock panel for that category (indexed by `E_Item`).
inline constexpr std::array<IntKey, 4> VideoWatched = {
    IntKey{"Roles", 0}, IntKey{"Cars", 0}, IntKey{"Items", 0}, IntKey{"SelectPropss", 0}};

inline constexpr std::array<IntKey, 17> FixedInts = {
    Coin,           Sound,       Slow,         Music,      OpenAdsOnAwake,  RewardedLevelPlayToday, RateTheGame,
    UnlockNow,      WindowWidth, WindowHeight, Fullscreen, VideoWatched[0], VideoWatched[1],        VideoWatched[2],
    VideoWatched[3], HintLaunchSeen, HintPushSeen};
inline constexpr std::array<StringKey, 6> FixedStrings = {ShopItemOwned, BestScore, DailyReward, Lang, Face,
                                                          CoinUnreadable};
inline constexpr std::array<FloatKey, 1> FixedFloats = {TimeShowAds};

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
inline constexpr std::array<std::string_view, 4> PaidInGameplayWords = {"Role", "Car", "Item", "SelectProps"};
inline std::string paidInGameplay(E_Item category, int id) {
  return std::string(PaidInGameplayWords[static_cast<size_t>(category)]) + std::to_string(id);
}
/// int, default 0: "BestDistance:" + level id: the farthest the doll got along a level in any run,
/// whole world units from its start (the flag on the ground marks it).
inline constexpr std::string_view BestDistancePrefix = "BestDistance:";
inline std::string bestDistance(int levelID) { return std::string(BestDistancePrefix) + std::to_string(levelID); }
/// int, default 0: "SelectPropsCoinBtn" + 0..8, read by the prop selection.
inline constexpr std::string_view SelectPropsCoinBtnPrefix = "SelectPropsCoinBtn";
inline std::string selectPropsCoinBtn(int index) { return std::string(SelectPropsCoinBtnPrefix) + std::to_string(index); }
/// The record of an achievement lives under its own key (`GameAchievement::achiePref`), string.
inline constexpr std::string_view AchievementRecordDefault = "0:0";

/// The type the game stores under `name`: the fixed keys and the families above (item keys,
/// "Level" + item key, unlock missions, gameplay payments, best distances, "SelectPropsCoinBtn" + n). None for a
/// key the game does not know by its form (achievement keys are named by the catalogue).
std::optional<PrefType> storedTypeOf(std::string_view name);

}  // namespace tumble::prefkeys
