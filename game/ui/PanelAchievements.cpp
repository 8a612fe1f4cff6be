/*
 * Reports screen state 8 to the host whenever the panel is enabled, provided a RewardController
 * exists.
 */
#include "game/ui/PanelAchievements.h"

#include "game/host/RewardController.h"

namespace tumble {

void PanelAchievements::onEnable() {
  if (RewardController* rc = RewardController::Instance()) rc->ChangeThePanelState(kPanelState);
}

}  // namespace tumble
