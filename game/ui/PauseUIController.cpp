/*
 * Forwards the pause panel's buttons to the current `GameRun`. The run is looked up on each press
 * rather than stored, and a press without a run does nothing.
 */
#include "game/ui/PauseUIController.h"

#include "game/core/GameRun.h"

namespace tumble {

void PauseUIController::Resume() {
  if (GameRun* gc = GameRun::current()) gc->resumeGame();
}

void PauseUIController::Restart() {
  GameRun* gc = GameRun::current();
  if (!gc) return;
  gc->resumeGame();
  gc->ClickResetSimulate();
}

void PauseUIController::ToLevels() {
  if (GameRun* gc = GameRun::current()) gc->toLevels();
}

void PauseUIController::ToMenu() {
  if (GameRun* gc = GameRun::current()) gc->toMenu();
}

}  // namespace tumble
