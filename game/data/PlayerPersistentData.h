#pragma once
// The player's central saved values over the preference store: the coin balance with its change
// event, the owned items, the best score of every level, the daily-reward record and the sound and
// slow-motion switches. Nothing is kept in memory: every property reads or writes the store, so a
// value written directly into the store is seen at once. One instance survives scene changes.
// It is the only game code that touches the store: every key and setting goes through it, typed,
// with its one default (game/data/PrefKeys.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/core/Enums.h"

namespace tumble {

struct LevelEntry;
struct RunResult;

class PlayerPersistentData : public Behaviour {
 public:
  /// Raised with the new balance each time it is set through `Coin`.
  Event<int> OnCoinChange;
  /// The recorded instance, else the first one found in the loaded scenes (then recorded), else null.
  static PlayerPersistentData* instance();
  /// When true every item counts as owned (and `hasShopItem` leaves a lasting flag for it).
  bool UnlockAll = false;

  /// Runs `writes` and saves what they store together: one sync of the disk for a run's end.
  static void saveTogether(const std::function<void()>& writes);

  /// The balance; a negative stored balance reads as 0 and is corrected in the store.
  static int Coin();
  /// Stores `value` as it is, counts any rise towards achievement 7 and raises OnCoinChange.
  void Coin(int value);
  /// The direct grant of videos, gifts and popups: reads the balance, adds `amount` (held at the
  /// largest 32-bit value) and writes it back. Raises nothing and counts towards no achievement;
  /// logs "coin grant N" with what the balance rose by, so every change of it can be accounted for.
  static void grantCoins(int amount);
  /// `balance + amount` held within the 32-bit range: no coin addition wraps a balance negative.
  static int addCoins(int balance, int amount);
  /// On a first launch (no "Coin" stored) stores the starting balance once, directly, so every
  /// reader of the balance sees the same coins.
  static void settleFirstLaunchBalance();

  /// The best-score entries ("levelID:score") in stored order.
  static std::vector<std::string> BestScore();
  static void BestScore(const std::vector<std::string>& entries);
  /// The best score of a level, 0 when it has none. A stored score beyond the 32-bit range reads as
  /// the largest 32-bit value; a damaged score reads as 0.
  static int getBestScore(int levelID);
  /// Records `score` when it beats the level's best (or the level has none yet) and returns whether
  /// it did. Scores are stored within 0 .. the largest 32-bit value, the range the list is read
  /// back in; a damaged entry of the level counts as no score and is replaced.
  static bool setBestScore(int levelID, int64_t score);
  /// Whether `score` would be recorded by `setBestScore` as the level's new best; only reads.
  static bool beatsBestScore(int levelID, int64_t score);
  /// Stores what a run came to in one commit: the level's best score, the run's achievements and
  /// its coins (through `Coin`). A replayed run's result stores nothing.
  void storeRunResult(const RunResult& result);

  /// The farthest the doll got along a level, whole units from its start; 0 when it has none (or a
  /// stored value below 0).
  static int getBestDistance(int levelID);
  /// Records `distance` (rounded down) when it goes beyond the level's best and returns whether it
  /// did.
  static bool setBestDistance(int levelID, float distance);

  /// The last collected daily reward: "year:month:day:index".
  static std::string DailyReward();
  static void DailyReward(std::string_view value);

  /// The owned item keys in stored order, repeats dropped.
  static std::vector<std::string> listShopItemOwned();
  /// Appends an item key to the owned list (a repeat is dropped on the next read). A key holding
  /// the separator '-' would split into other keys, so it is refused with a log line.
  static void unlockItem(std::string_view stringData);
  /// With at least `price` coins: takes them through `Coin` and returns true; else changes nothing.
  bool checkBuy(int price);
  /// Whether the item is owned (id -1, the "no item" entry of the lists, always is); an item found
  /// owned keeps a lasting flag under its item key.
  bool hasShopItem(std::string_view itemString, int id);
  /// Whether `level` may be played: a level of the player's own always, another when owned.
  bool hasLevel(const LevelEntry& level);

  // The flags beside the owned-items list.
  /// The lasting owned flag under the item key itself (set by video rewards and `hasShopItem`).
  static bool ownedFlag(std::string_view itemKey);
  static void setOwnedFlag(std::string_view itemKey);
  /// The level select's video unlock flag ("Level" + item key).
  static bool levelVideoUnlocked(std::string_view itemKey);
  static void setLevelVideoUnlocked(std::string_view itemKey);
  /// Paid for with coins in the gameplay scene's shop ("Role3", "Car4", ...).
  static bool paidInGameplay(E_Item category, int id);
  static void setPaidInGameplay(E_Item category, int id);
  /// A video was watched on the gameplay scene's video unlock panel for the category.
  static bool videoWatched(E_Item category);
  static void setVideoWatched(E_Item category);
  /// The prop selection's coin-button flag of prop `index`; no code writes it.
  static bool selectPropsCoinBtn(int index);
  /// Qualifying runs of a level's unlock mission.
  static int unlockMissionRuns(SHOP_TYPE type, int id);
  static void unlockMissionRuns(SHOP_TYPE type, int id, int runs);
  /// An achievement's stored record ("progress:state"), "0:0" when absent.
  static std::string achievementRecord(std::string_view key);
  static void achievementRecord(std::string_view key, std::string_view record);

  // The settings, each with its one default.
  static bool Sound();
  static void Sound(bool on);
  static bool Slow();
  static void Slow(bool on);
  /// The music switch's stored value: 1 audible, 0 silent; another value is kept as it is.
  static int music();
  static void music(int value);
  static bool hasMusic();
  /// The chosen interface language ("zh", "en", ...), none when the player has not chosen one.
  static std::optional<std::string> lang();
  static void lang(std::string_view code);
  /// Whether the interface is in Chinese.
  static bool chineseChosen();
  static int RateTheGame();
  static void RateTheGame(int value);
  static float TimeShowAds();
  static void TimeShowAds(float value);
  static int OpenAdsOnAwake();
  static void OpenAdsOnAwake(int value);
  static int RewardedLevelPlayToday();
  static void RewardedLevelPlayToday(int value);
  static int UnlockNow();
  static void UnlockNow(int value);

  /// The desktop window's size in points when it was last closed, none before that.
  static std::optional<std::pair<int, int>> windowSize();
  static void windowSize(int width, int height);
  static bool fullscreen();
  static void fullscreen(bool on);

  /// The first runs' hints: whether the player has done what each explains (launched with the
  /// two taps; launched a doll without a vehicle, along the push arrow).
  static bool hintLaunchSeen();
  static void hintLaunchSeen(bool seen);
  static bool hintPushSeen();
  static void hintPushSeen(bool seen);
  /// The name of the picture the doll's face was made from, empty when it wears none.
  static std::string Face();
  static void Face(std::string_view pictureName);
  /// The folder the store saves into, empty while it keeps everything in memory (tests).
  static std::filesystem::path dataFolder();

  /// Flushes the store to disk now (it commits every write anyway).
  static void flush();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tumble
