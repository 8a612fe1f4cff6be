#include "game/ui/EndgameTally.h"

#include "engine/core/Random.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/StoredNumber.h"

namespace tumble {

int coinsForScore(int64_t totalScore, bool bestScore, const TallyRates& rates) {
  // The total is read as a 32-bit figure; a total beyond that range counts as the largest one
  // rather than wrapping round to a negative payment.
  float asFloat = static_cast<float>(saturateToInt32(totalScore));
  int coins = static_cast<int>(asFloat / rates.coinExchangeRate);
  if (coins > rates.scoreCeilValue) coins = rates.scoreCeilValue + Random::shared().range(11, 1000);
  if (bestScore) {
    int bonus = static_cast<int>(rates.highScoreExchangeRate * static_cast<float>(coins));
    if (bonus < 1)
      bonus = 1;
    else if (bonus > coins)
      bonus = coins;
    coins += bonus;
  }
  return coins;
}

TallyResult tallyRun(int levelID, int64_t totalScore, const TallyRates& rates) {
  TallyResult r;
  if (PlayerPersistentData* data = PlayerPersistentData::instance()) r.bestScore = data->setBestScore(levelID, totalScore);
  r.coinEarnedAmount = coinsForScore(totalScore, r.bestScore, rates);
  return r;
}

}  // namespace tumble
