/*
 * Moves the total and one category counter together, and raises the events only after both are
 * updated, so a listener reads matching figures.
 */
#include "game/core/Score.h"

#include <cassert>

namespace tumble {

void Score::addScore(int64_t amount, SCORE_TYPE type) {
  totalScore += amount;
  counter(type) += amount;
  if (OnScoreChange.hasListeners()) OnScoreChange.raise(totalScore);
  if (OnScoreAdded.hasListeners()) OnScoreAdded.raise(amount, type);
}

void Score::reset() {
  // Assigning through the base part clears the figures and leaves the events and their listeners
  // alone.
  static_cast<ScoreFigures&>(*this) = ScoreFigures{};
  if (OnScoreChange.hasListeners()) OnScoreChange.raise(0);
}

namespace {
// A template, so the const reader and the writable counter share one switch.
template <class S>
auto& counterOf(S& score, SCORE_TYPE type) {
  switch (type) {
    case SCORE_TYPE::DAMAGE: return score.damageScore;
    case SCORE_TYPE::AIR: return score.airScore;
    case SCORE_TYPE::FLIP: return score.flipScore;
    case SCORE_TYPE::BONEBREAK: return score.boneBreakScore;
    case SCORE_TYPE::VEHICLE: return score.vehicleScore;
    case SCORE_TYPE::DISMEMBER: return score.dismemberScore;
  }
  assert(false && "Score: unknown SCORE_TYPE");
  return score.damageScore;
}
}  // namespace

int64_t ScoreFigures::category(SCORE_TYPE type) const { return counterOf(*this, type); }

int64_t& Score::counter(SCORE_TYPE type) { return counterOf(static_cast<ScoreFigures&>(*this), type); }

}  // namespace tumble
