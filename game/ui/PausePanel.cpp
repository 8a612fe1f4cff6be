/*
 * Reports screen state 6 when the pause panel is enabled. The RewardController gets the call if
 * there is one; otherwise the state is set through `Constant`.
 */
#include "game/ui/PausePanel.h"

#include "game/host/Constant.h"
#include "game/host/RewardController.h"

namespace tumble {

namespace {
constexpr int kPausePanelState = 6;
}

void PausePanel::onEnable() {
  if (RewardController* rc = RewardController::Instance())
    rc->ChangeThePanelState(kPausePanelState);
  else
    Constant::changeState(kPausePanelState);
}

}  // namespace tumble
