#pragma once
// Tells the host what the game shows, as a screen-state number.
#include "engine/core/Behaviour.h"

namespace tumble {

class SceneObject;

class RewardController : public Behaviour {
 public:
  static RewardController* Instance();
  /// Screen states: 1 main menu, 2 gameplay scene, 3 end-of-run tally, 5 level list, 6 pause or
  /// menu panel, 7 gift panel, 8 achievements.
  void ChangeThePanelState(int state, SceneObject* panel = nullptr);

 protected:
  void awake() override;
};

}  // namespace tumble
