#pragma once
// The score of one run: a total and the six categories, all 64-bit. `ScoreFigures` is the plain
// value (what a run's result keeps); `Score` is the running one, owned by the run for its whole life,
// reset at the start of every run, that tells its listeners of each addition.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/core/Enums.h"

namespace tumble {

struct ScoreFigures {
  int64_t totalScore = 0;
  int64_t damageScore = 0;
  int64_t airScore = 0;
  int64_t flipScore = 0;
  int64_t boneBreakScore = 0;
  int64_t vehicleScore = 0;
  int64_t dismemberScore = 0;

  /// The counter of one category.
  int64_t category(SCORE_TYPE type) const;
  bool operator==(const ScoreFigures&) const = default;
};

class Score : public ScoreFigures {
 public:
  /// Raised with the new total after every change, also when it did not move (an amount of 0, a
  /// reset of a score already at 0).
  Event<int64_t> OnScoreChange;
  /// Raised with the amount and its kind after every addition (the floating notes).
  Event<int64_t, SCORE_TYPE> OnScoreAdded;

  /// Adds `amount` to the total and to the counter of `type`, then raises OnScoreChange. Whether
  /// points count at all is the run's to say (`GameRun::addScore`).
  void addScore(int64_t amount, SCORE_TYPE type);
  /// All seven counters to 0, then OnScoreChange(0).
  void reset();
  /// The seven counters as a value.
  ScoreFigures figures() const { return *this; }

 private:
  int64_t& counter(SCORE_TYPE type);
};

}  // namespace tumble
