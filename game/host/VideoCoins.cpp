#include "game/host/VideoCoins.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {
void grantCoins(int amount) {
  Prefs& prefs = Prefs::shared();
  prefs.setInt(prefkeys::Coin, prefs.getInt(prefkeys::Coin, 0) + amount);
}
}  // namespace

void ShowRewardTip::GetCoins() {
  Constant::openVideo([] {
    grantCoins(kCoins);
    logLine("观看视频");
    Constant::showTip("恭喜获得10000金币");
  });
}

void PlayVideo::Play_Video() {
  Constant::openVideo([] {
    grantCoins(kCoins);
    logLine("观看视频");
  });
}

void GetGold::VideoEndGetGold() {
  Constant::openVideo([] { grantCoins(kCoins); });
}

}  // namespace tumble
