#pragma once
// Shows one random panel of a set every `popupInterval` seconds of game time: the wait stretches
// in slow motion and stands still while time is frozen, and while a panel it showed is still open
// (the player has not closed it) the next wait does not begin. It hides every panel when it
// starts, and runs for as long as it lives on an active object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class RandomPopupTimer : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> panels;
  /// Game seconds between the close of one popup (or the start) and the next.
  float popupInterval = 30;
  /// The running loop of waits and popups.
  RoutineId popupRoutine = 0;

 protected:
  void start() override;

 private:
  Routine popupLoop();
};

}  // namespace tumble
