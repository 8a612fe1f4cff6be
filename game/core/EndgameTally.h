#pragma once
// The coins a run earns: its total at an exchange rate, a ceiling with a random top-up, and a
// share more for a new best. The run settles its result with it, so the end screen, headless play
// and the replays all show exactly what was paid.
#include <cstdint>

namespace tumble {

struct TallyRates {
  float coinExchangeRate = 30;         ///< score points per coin
  float highScoreExchangeRate = 0.05f;  ///< share of the coins paid again for a new best
  int scoreCeilValue = 15000;           ///< coins above this become the ceiling plus a draw of 11..999
};

/// The coins for a total; `bestScore` adds the new-best bonus (at least 1 coin).
int coinsForScore(int64_t totalScore, bool bestScore, const TallyRates& rates = {});

}  // namespace tumble
