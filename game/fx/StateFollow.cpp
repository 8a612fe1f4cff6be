/*
 * Checked each frame; a hidden parent of the watched object counts too.
 */
#include "game/fx/StateFollow.h"

#include "engine/core/SceneObject.h"

namespace tumble {

void StateFollow::update() {
  if (FollowObject && !FollowObject->activeInHierarchy()) object().setActive(false);
}

}  // namespace tumble
