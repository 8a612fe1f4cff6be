/*
 * Hands the grant and its tip to openVideo as a callback, so getGift itself pays nothing.
 */
#include "game/ui/GiftMgr.h"

#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/PlayerNotice.h"

namespace tumble {

void GiftMgr::getGift() {
  Constant::openVideo([] {
    PlayerPersistentData::grantCoins(kCoins);
    tipOrToast(selectedLangpack().text("gift20000tip"));
  });
}

}  // namespace tumble
