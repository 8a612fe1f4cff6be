#include "game/ui/PauseUIController.h"

#include "game/run/GameController.h"

namespace tumble {

void PauseUIController::Resume() {
  if (GameController* gc = GameController::instance()) gc->resumeGame();
}

void PauseUIController::Restart() {
  GameController* gc = GameController::instance();
  if (!gc) return;
  gc->resumeGame();
  gc->ClickResetSimulate();
}

void PauseUIController::ToLevels() {
  if (GameController* gc = GameController::instance()) gc->toLevels();
}

void PauseUIController::ToMenu() {
  if (GameController* gc = GameController::instance()) gc->toMenu();
}

}  // namespace tumble
