#pragma once
// The running score of one run: a total and the six categories, all 64-bit. A plain object owned by
// the game controller for its whole life and reset at the start of every run.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/core/Enums.h"

namespace tumble {

class Score {
 public:
  /// Raised with the new total after every change, also when it did not move (an amount of 0, a
  /// reset of a score already at 0).
  Event<int64_t> OnScoreChange;
  /// Raised with the amount and its kind after every addition that counted (the floating notes).
  Event<int64_t, SCORE_TYPE> OnScoreAdded;

  int64_t totalScore = 0;
  int64_t damageScore = 0;
  int64_t airScore = 0;
  int64_t flipScore = 0;
  int64_t boneBreakScore = 0;
  int64_t vehicleScore = 0;
  int64_t dismemberScore = 0;

  /// Adds `amount` to the total and to the counter of `type`, then raises OnScoreChange. Points
  /// count only while the live run is in SIMULATING: points earned before the launch,
  /// during a pause or after the end of the run (or with no run) are dropped.
  void addScore(int64_t amount, SCORE_TYPE type);
  /// All seven counters to 0, then OnScoreChange(0).
  void reset();
  /// The counter of one category.
  int64_t category(SCORE_TYPE type) const;

 private:
  int64_t& counter(SCORE_TYPE type);
};

}  // namespace tumble
