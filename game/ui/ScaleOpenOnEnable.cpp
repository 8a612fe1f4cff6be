/*
 * Starts the assigned animator's `Scale` on each enable.
 */
#include "game/ui/ScaleOpenOnEnable.h"

#include "game/ui/UIAnimator.h"

namespace tumble {

void ScaleOpenOnEnable::onEnable() {
  if (animator) animator->Scale();
}

}  // namespace tumble
