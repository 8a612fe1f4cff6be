#include "game/host/GetReward.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/host/Constant.h"

namespace tumble {

void GetReward::offerRandom(RewardMode mode) {
  // Draw until an unowned id comes up, as long as one is left. Each draw reports state 9 to the
  // host once the offer is settled, as the offer always has.
  int draws = 0;
  int chosen = -1;
  for (;;) {
    ++draws;
    int n = Random::ui().range(firstRewardId(mode), lastRewardId(mode) + 1);
    if (!rewardItemOwned(mode, n)) {
      chosen = n;
      break;
    }
    if (allRewardItemsOwned(mode)) break;
  }
  if (chosen >= 0) {
    Ref<GetReward> self(this);
    Constant::openVideo([self, mode, chosen] {
      grantRewardItem(mode, chosen);
      Constant::showTip(rewardTip(mode));
      if (self) self->granted.raise(mode, chosen);
    });
  }
  for (int i = 0; i < draws; ++i) Constant::changeState(9);
  if (game) game->setActive(false);
}

void GetReward::offerItem(RewardMode mode, int id) {
  Ref<GetReward> self(this);
  Constant::openVideo([self, mode, id] {
    grantRewardItem(mode, id);
    if (self) self->granted.raise(mode, id);
  });
}

}  // namespace tumble
