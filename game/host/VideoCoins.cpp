/*
 * Three buttons hand a callback to the shared video request and grant the coins inside it; the
 * callbacks capture nothing, so they do not need the button to exist still.
 */
#include "game/host/VideoCoins.h"

#include "engine/core/Log.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"

namespace tumble {

void ShowRewardTip::GetCoins() {
  Constant::openVideo([] {
    PlayerPersistentData::grantCoins(kCoins);
    logLine("观看视频");
    Constant::showTip("恭喜获得10000金币");
  });
}

void PlayVideo::Play_Video() {
  Constant::openVideo([] {
    PlayerPersistentData::grantCoins(kCoins);
    logLine("观看视频");
  });
}

void GetGold::VideoEndGetGold() {
  Constant::openVideo([] { PlayerPersistentData::grantCoins(kCoins); });
}

}  // namespace tumble
