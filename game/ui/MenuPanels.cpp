/*
 * Ties panel events to their side effects: enabling or disabling switches a companion object, and
 * some panels report a state number through the reward controller.
 */
#include "game/ui/MenuPanels.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/host/RewardController.h"

namespace tumble {

void reportPanelState(int state) {
  // Without a reward controller the report is dropped.
  if (RewardController* relay = RewardController::Instance()) relay->ChangeThePanelState(state);
}

void CompanionPanel::onEnable() {
  if (obj) obj->setActive(true);
}

void CompanionPanel::onDisable() {
  if (obj) obj->setActive(false);
}

void MenuPanel::awake() { reportPanelState(1); }

void PanelGift::onEnable() { reportPanelState(7); }

void IntroductionPanel::awake() {
  // The click handler may outlast the panel, hence the Ref.
  Ref<IntroductionPanel> self(this);
  if (closeButton)
    closeButton->onClick.add([self] {
      if (self) self->object().setActive(false);
    });
}

}  // namespace tumble
