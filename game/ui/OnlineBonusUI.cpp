/*
 * Shows the online bonus's countdown and pays the bonus out. A routine polls the shared controller
 * and updates the label, and the panel opens only when the controller is ready. Both claims end in
 * `pay`, which checks readiness again, adds the coins, closes the panel and restarts the wait; the
 * doubled claim gets there through the rewarded ad's callback.
 */
#include "game/ui/OnlineBonusUI.h"

#include <cstdio>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITween.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/host/GOAD.h"
#include "game/ui/ModalGate.h"
#include "game/ui/OnlineBonusController.h"
#include "game/ui/PlayerNotice.h"

namespace tumble {

namespace {


void setText(const Ref<Label>& label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace

std::string OnlineBonusUI::clockText(int seconds) {
  char text[16];
  // 299 seconds gives 04:59. Minutes are not folded into hours, so 3600 gives 60:00.
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void OnlineBonusUI::start() { startRoutine(refresh()); }

Routine OnlineBonusUI::refresh() {
  for (;;) {
    ShowTime();
    // Waits in real seconds, like the controller's clock, so slow motion does not hold the label
    // back.
    co_await waitRealSeconds(kRefreshSeconds);
  }
}

void OnlineBonusUI::ShowTime() {
  OnlineBonusController* bonus = OnlineBonusController::instance();
  if (!bonus) return;
  // The fraction is cut off: 59.9 seconds left shows as 00:59.
  int s = static_cast<int>(bonus->GetTimeLeft());
  if (s <= 0) {
    setText(lbTime, tr("bonusready"));
    // True only on the first refresh after a countdown, so the tween starts once and is not reset
    // at every later refresh.
    if (isCounting) {
      isCounting = false;
      if (tween) {
        tween->setEnabled(true);
        tween->resetToBeginning();
        tween->playForward();
      }
    }
  } else {
    setText(lbTime, clockText(s));
    isCounting = true;
  }
}

void OnlineBonusUI::OpenPanelOnlineBonus() {
  OnlineBonusController* bonus = OnlineBonusController::instance();
  if (!bonus || !bonus->ready()) return;
  Constant::changeState(111);
  // The gate may hold the panel back for a while; the texts below are set either way, so they are
  // in place when it shows.
  if (panelOnlineBonus) ModalGate::current().open(*panelOnlineBonus);
  setText(lbAmount, tr("youwillget") + std::to_string(bonus->nextReward));
  setText(lbGet, tr("doublebonusask"));
  setText(lbClaim, tr("collect"));
  setText(lbClaimTwo, tr("collectx2"));
  setText(lbTitle, tr("onlinereward"));
}

void OnlineBonusUI::pay(int coins) {
  OnlineBonusController* bonus = OnlineBonusController::instance();
  // The panel may have stayed open past a claim made elsewhere; a bonus is paid once it is ready.
  if (!bonus || !bonus->ready()) return;
  if (PlayerPersistentData* data = PlayerPersistentData::instance())
    data->Coin(PlayerPersistentData::addCoins(PlayerPersistentData::Coin(), coins));
  toast(coinsGranted(coins));
  ClosePanel();
  // Makes `ready` false again, so a second tap or a late ad callback stops at the check above and
  // is not paid.
  bonus->restart();
  if (tween) {
    // Rewound before it is disabled, so it rests at its beginning until the next countdown ends.
    tween->resetToBeginning();
    tween->setEnabled(false);
  }
}

void OnlineBonusUI::TakeReward() {
  if (OnlineBonusController* bonus = OnlineBonusController::instance()) pay(bonus->nextReward);
}

void OnlineBonusUI::TakeRewardx2() {
  GOAD* goad = GOAD::inScene("online bonus");
  if (!goad) return;
  Ref<OnlineBonusUI> self(this);
  Event<> watched;
  // Runs later, when the panel's owner may be gone, hence the reference. The amount is read here
  // and not when the ad was requested, so it is the offer current at that moment.
  watched.add([self] {
    OnlineBonusController* bonus = OnlineBonusController::instance();
    if (self && bonus) self->pay(PlayerPersistentData::addCoins(bonus->nextReward, bonus->nextReward));
  });
  goad->ShowRewarded(watched);
}

void OnlineBonusUI::ClosePanel() {
  if (panelOnlineBonus) panelOnlineBonus->setActive(false);
}

}  // namespace tumble
