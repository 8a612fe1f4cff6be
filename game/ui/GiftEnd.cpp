/*
 * Shows and hides its own object; the coins are granted inside the video's callback, which
 * captures nothing and so does not depend on the panel.
 */
#include "game/ui/GiftEnd.h"

#include "engine/core/SceneObject.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/PlayerNotice.h"

namespace tumble {

void GiftEnd::Open() { object().setActive(true); }

void GiftEnd::SetBtn1() { object().setActive(false); }

void GiftEnd::SetBtn2() {
  Constant::openVideo([] {
    PlayerPersistentData::grantCoins(kCoins);
    toast(coinsGranted(kCoins));
  });
  object().setActive(false);
}

}  // namespace tumble
