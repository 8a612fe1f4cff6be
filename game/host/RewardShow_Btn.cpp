/*
 * Swaps the offer in for what it replaces, and checks ownership every update to hide the button.
 */
#include "game/host/RewardShow_Btn.h"

#include "engine/core/SceneObject.h"

namespace tumble {

void RewardShow_Btn::ShowReward() {
  if (Show) Show->setActive(true);
  if (Hide) Hide->setActive(false);
}

void RewardShow_Btn::update() {
  if (allRewardItemsOwned(mode)) object().setActive(false);
}

}  // namespace tumble
