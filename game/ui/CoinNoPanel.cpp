#include "game/ui/CoinNoPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UIButton.h"

namespace tumble {

void CoinNoPanel::start() {
  Ref<CoinNoPanel> self(this);
  if (yesBtn)
    yesBtn->onClick.addListener([self] {
      if (self) self->grant();
    });
}

void CoinNoPanel::grant() {
  Prefs& prefs = Prefs::shared();
  prefs.setInt("Coin", prefs.getInt("Coin", 0) + kGrant);
  object().setActive(false);
}

}  // namespace tumble
