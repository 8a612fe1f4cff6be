#pragma once
// The panel that announces the level's unlock mission at a run's start and on the end screen.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/levels/UnlockMission.h"

namespace tumble {

class PanelMission : public Behaviour {
 public:
  void ShowMission(const UnlockMission& um);
  const UnlockMission& shownMission() const { return mission_; }

 private:
  UnlockMission mission_;
};

}  // namespace tumble
