#pragma once
// The player's central saved values over the preference store: the coin balance with its change
// event, the owned items, the best score of every level, the daily-reward record and the sound and
// slow-motion switches. Nothing is kept in memory: every property reads or writes the store, so a
// value written directly into the store is seen at once. One instance survives scene changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace tumble {

class PlayerPersistentData : public Behaviour {
 public:
  /// Raised with the new balance each time it is set through `Coin`.
  Event<int> OnCoinChange;
  /// The recorded instance, else the first one found in the loaded scenes (then recorded), else null.
  static PlayerPersistentData* instance();
  /// When true every item counts as owned (and `hasShopItem` leaves a lasting flag for it).
  bool UnlockAll = false;

  /// The balance; a negative stored balance reads as 0 and is corrected in the store.
  int Coin() const;
  /// Stores `value` as it is, counts any rise towards achievement 7 and raises OnCoinChange.
  void Coin(int value);

  /// The best-score entries ("levelID:score") in stored order.
  std::vector<std::string> BestScore() const;
  void BestScore(const std::vector<std::string>& entries);
  /// The best score of a level, 0 when it has none. A stored score beyond the 32-bit range reads as
  /// the largest 32-bit value; a damaged score reads as 0.
  int getBestScore(int levelID) const;
  /// Records `score` when it beats the level's best (or the level has none yet) and returns whether
  /// it did. Scores are stored within 0 .. the largest 32-bit value, the range the list is read
  /// back in; a damaged entry of the level counts as no score and is replaced.
  bool setBestScore(int levelID, int64_t score);

  /// The last collected daily reward: "year:month:day:index".
  std::string DailyReward() const;
  void DailyReward(std::string_view value);

  /// The owned item keys in stored order, repeats dropped.
  std::vector<std::string> listShopItemOwned() const;
  /// Appends an item key to the owned list (a repeat is dropped on the next read). A key holding
  /// the separator '-' would split into other keys, so it is refused with a log line.
  void unlockItem(std::string_view stringData);
  /// With at least `price` coins: takes them through `Coin` and returns true; else changes nothing.
  bool checkBuy(int price);
  /// Whether the item is owned (id -1, the "no item" entry of the lists, always is); an item found
  /// owned keeps a lasting flag under its item key.
  bool hasShopItem(std::string_view itemString, int id);

  bool Sound() const;
  void Sound(bool on);
  bool Slow() const;
  void Slow(bool on);

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tumble
