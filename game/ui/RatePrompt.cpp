/*
 * Counts ended runs and opens the rating dialog while the stored answer is 0. The answer lives in
 * the player data, the count only in this component.
 */
#include "game/ui/RatePrompt.h"

#include "game/core/Shown.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble {

int RatePrompt::RateTheGame() const { return PlayerPersistentData::RateTheGame(); }
void RatePrompt::RateTheGame(int value) { PlayerPersistentData::RateTheGame(value); }

void RatePrompt::CheckShowRate() {
  if (RateTheGame() != 0) return;
  playCount += 1;
  // The count goes from 9 to 10 on the tenth call, which opens the dialog and starts the count
  // again.
  if (playCount > 9) {
    setShown(rateDialog, true);
    playCount = 0;
  }
}

void RatePrompt::RateNow() {
  RateTheGame(1);
  setShown(rateDialog, false);
}

void RatePrompt::NeverRate() {
  RateTheGame(1);
  setShown(rateDialog, false);
}

void RatePrompt::RateLater() { setShown(rateDialog, false); }

}  // namespace tumble
