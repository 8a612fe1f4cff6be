#include "game/core/EndgameTally.h"

#include <algorithm>
#include <limits>

#include "engine/core/Random.h"

namespace tumble {

int coinsForScore(int64_t totalScore, bool bestScore, const TallyRates& rates) {
  // The total is read as a 32-bit figure; a total beyond that range counts as the largest one
  // rather than wrapping round to a negative payment.
  int64_t in32 =
      std::clamp<int64_t>(totalScore, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  float asFloat = static_cast<float>(in32);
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

}  // namespace tumble
