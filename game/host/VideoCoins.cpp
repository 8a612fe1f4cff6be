/*
 * Grants coins from the callback each button hands to openVideo, then raises the button's event if
 * the button still exists.
 */
#include "game/host/VideoCoins.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"

namespace tumble {

void ShowRewardTip::GetCoins() {
  Ref<ShowRewardTip> self(this);
  Constant::openVideo([self] {
    PlayerPersistentData::grantCoins(kCoins);
    logLine("观看视频");
    Constant::showTip(selectedLangpack().text(kTipKey));
    // The grant comes first and needs no button, so a button that is gone by the end of the video
    // costs only the event, not the coins.
    if (self) self->granted.raise(kCoins);
  });
}

void PlayVideo::Play_Video() {
  Ref<PlayVideo> self(this);
  Constant::openVideo([self] {
    PlayerPersistentData::grantCoins(kCoins);
    logLine("观看视频");
    if (self) self->granted.raise(kCoins);
  });
}

void GetGold::VideoEndGetGold() {
  Ref<GetGold> self(this);
  Constant::openVideo([self] {
    PlayerPersistentData::grantCoins(kCoins);
    if (self) self->granted.raise(kCoins);
  });
}

}  // namespace tumble
