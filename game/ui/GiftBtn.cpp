#include "game/ui/GiftBtn.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/UIAnimator.h"

namespace tumble {

void GiftBtn::OpenGift() {
  if (openUI) openUI->setActive(true);
  if (closeUI) closeUI->setActive(false);
  if (animatorGift) animatorGift->rotateSwitch_Auto = false;
  if (Random::shared().range(0, 2) == 1) {
    if (prizePanel) prizePanel->setActive(true);
  } else {
    PlayerPersistentData::grantCoins(kCoins);
    Constant::showTip(selectedLangpack().text("gift500tip"));
  }
  if (auto* button = getComponent<Button>()) button->interactable = false;
}

void GiftBtn::onDisable() {
  if (auto* button = getComponent<Button>()) button->interactable = true;
}

}  // namespace tumble
