#pragma once
// One achievement definition of the catalogue: which counter it follows, its target, its coin
// prize and the preference key of its record. The record ("progress:state", absent meaning "0:0")
// is read and written on every access; there is no copy in memory.
#include <cstdint>
#include <string>
#include <string_view>

namespace tumble {

class PluralRules;

class GameAchievement {
 public:
  /// States of the record.
  static constexpr int kInProgress = 0;
  static constexpr int kFinished = 1;  ///< target reached, prize not claimed
  static constexpr int kClaimed = 2;
  /// The description of achievement ids that have no language-pack key.
  static constexpr std::string_view kTestDescription = "Test Description";

  GameAchievement(int achieID, int achieAmount, int achieReward, std::string achiePref);

  int achieID = 0;
  /// The target: finished when the progress reaches it (at least 1).
  int achieAmount = 1;
  /// Coins paid when the prize is claimed.
  int achieReward = 0;
  /// Preference key of the record.
  std::string achiePref;

  /// The progress; a damaged record reads as 0.
  int64_t currentPlayingAmount() const;
  /// Stores a new progress with the current state.
  void currentPlayingAmount(int64_t value);
  /// 0 in progress, 1 finished, 2 claimed; a damaged record reads as 0.
  int currentState() const;
  /// Stores a new state with the current progress.
  void currentState(int value);

  /// Adds `amount` to the progress while in progress; finishes at the target. Finished or claimed
  /// records stay as they are.
  void UpdateAchievement(int64_t amount);
  /// Pays the prize through the player data's `Coin` and marks the record claimed. Does not check
  /// the state. Without a player data instance it logs and leaves the record as it is, so the
  /// prize can still be claimed later.
  void TakeReward();

  /// The language-pack key of the description of `achieID`; empty for the ids that carry the fixed
  /// text kTestDescription.
  static std::string_view descKey(int achieID);
  /// The description: the language-pack text `achieDesc` with {0} replaced by the target, its
  /// plural choices made by `rules` ("Do 1 flip", "Do 5 flips"). What can't be filled stays as it
  /// is written, with a log line for a choice that cannot be read.
  std::string detailDesc(std::string_view achieDesc, const PluralRules* rules = nullptr) const;

 private:
  struct Record {
    int64_t progress = 0;
    int state = 0;
  };
  Record read() const;
  void write(const Record& r);
};

}  // namespace tumble
