#pragma once
// The end-of-run arithmetic of the end screen: the level's best score and the coins a run earns.
// The end screen and headless play both use it, so both pay exactly the same.
#include <cstdint>

namespace tumble {

struct TallyRates {
  float coinExchangeRate = 30;         ///< score points per coin
  float highScoreExchangeRate = 0.05f;  ///< share of the coins paid again for a new best
  int scoreCeilValue = 15000;           ///< coins above this become the ceiling plus a draw of 11..999
};

struct TallyResult {
  bool bestScore = false;
  int coinEarnedAmount = 0;
};

/// Records `totalScore` as the level's best when it beats it, and works out the coins.
TallyResult tallyRun(int levelID, int64_t totalScore, const TallyRates& rates = {});

/// The coins for a total; `bestScore` adds the new-best bonus (at least 1 coin).
int coinsForScore(int64_t totalScore, bool bestScore, const TallyRates& rates = {});

}  // namespace tumble
