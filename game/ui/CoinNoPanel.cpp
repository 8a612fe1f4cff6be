/*
 * Grants the configured coins when the yes button is tapped, shows a toast and closes the panel.
 */
#include "game/ui/CoinNoPanel.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/RewardSettings.h"
#include "game/ui/PlayerNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace tumble {

void CoinNoPanel::start() {
  Ref<CoinNoPanel> self(this);
  if (yesBtn)
    yesBtn->onClick.add([self] {
      if (self) self->grant();
    });
}

void CoinNoPanel::grant() {
  // Read once, so the toast names the same amount that was granted.
  int coins = rewardSettings().notEnoughCoins;
  PlayerPersistentData::grantCoins(coins);
  toast(coinsGranted(coins));
  object().setActive(false);
}

}  // namespace tumble
