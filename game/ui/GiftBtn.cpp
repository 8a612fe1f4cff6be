/*
 * Swaps the closed box for the opened one and draws the prize: coins are granted and announced on
 * the spot, while the prize panel goes through the modal gate and the gift's popup is shrunk away
 * to make room.
 */
#include "game/ui/GiftBtn.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ui/ModalGate.h"
#include "game/ui/PanelScale.h"
#include "game/ui/PlayerNotice.h"
#include "game/ui/UIAnimator.h"

namespace tumble {

void GiftBtn::OpenGift() {
  if (openUI) openUI->setActive(true);
  if (closeUI) closeUI->setActive(false);
  if (animatorGift) animatorGift->rotateSwitch_Auto = false;
  if (Random::ui().range(0, 2) == 1) {
    if (prizePanel) {
      // The prize waits for the gift's popup to shrink away, then comes up in its place.
      ModalGate::current().open(*prizePanel);
      if (SceneObject* panel = giftPanel.get()) {
        // The shrink ends later, so its callback holds a Ref and tests whether the panel still
        // exists.
        Ref<SceneObject> p(panel);
        closeWithScale(*panel, [p] {
          if (p) p->setActive(false);
        })();
      }
    }
  } else {
    PlayerPersistentData::grantCoins(kCoins);
    tipOrToast(selectedLangpack().text("gift500tip"));
  }
  if (auto* button = getComponent<Button>()) button->interactable = false;
}

void GiftBtn::onDisable() {
  if (auto* button = getComponent<Button>()) button->interactable = true;
}

}  // namespace tumble
