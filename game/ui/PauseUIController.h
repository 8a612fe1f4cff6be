#pragma once
// The pause panel's buttons: resume, restart, back to the level list, back to the main menu. Each
// calls the game controller's operation; a restart first leaves the pause, so the new run starts
// at normal speed.
#include "engine/core/Behaviour.h"
#include "game/core/InRun.h"

namespace tumble {

class PauseUIController : public Behaviour, public InRun {
 public:
  void Resume();
  void Restart();
  void ToLevels();
  void ToMenu();
};

}  // namespace tumble
