/*
 * Passes the pause panel's button calls on to the run, and does nothing when there is no run.
 */
#include "game/ui/PauseUIController.h"

#include "game/core/GameRun.h"

namespace tumble {

void PauseUIController::Resume() {
  if (run) run->resumeGame();
}

void PauseUIController::Restart() {
  if (!run) return;
  run->resumeGame();
  run->ClickResetSimulate();
}

void PauseUIController::ToLevels() {
  if (run) run->toLevels();
}

void PauseUIController::ToMenu() {
  if (run) run->toMenu();
}

}  // namespace tumble
