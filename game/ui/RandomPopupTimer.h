#pragma once
// Shows one random panel of a set every `popupInterval` seconds. The seconds are real ones in which
// the game is quiet (no modal, no screen, no video: `ModalGate::quiet`) and time is not frozen, so
// neither the menu's fast showcase nor slow motion changes the wait, a pause holds it, and time
// spent in a shop or another popup does not count towards the next popup. The panel goes through
// the modal gate as a popup that came unasked; while it waits or is open, the next wait does not
// begin. It hides every panel when it starts, and runs for as long as it lives on an active object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class RandomPopupTimer : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> panels;
  /// Quiet real seconds between the close of one popup (or the start) and the next.
  float popupInterval = 30;
  /// The running loop of waits and popups.
  RoutineId popupRoutine = 0;

 protected:
  void start() override;

 private:
  Routine popupLoop();
};

}  // namespace tumble
