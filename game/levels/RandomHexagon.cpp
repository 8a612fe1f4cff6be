/*
 * Gives the object's direct children a random place and turn about z, from the shared generator.
 */
#include "game/levels/RandomHexagon.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"
#include "game/levels/Level.h"

namespace tumble {

void RandomHexagon::Reposition() {
  // Without a current level there are no bounds to draw from, so the children stay as they are.
  if (!run || !run->currentLevel) return;
  const Level& level = *run->currentLevel;
  Random& rnd = Random::shared();
  for (size_t i = 0; i < transform().childCount(); ++i) {
    Transform& child = transform().child(i);
    float x = rnd.range(level.xBound.x, level.xBound.y);
    float y = rnd.range(level.yBound.x, level.yBound.y);
    child.setLocalPosition({x, y, 0});
    child.setLocalRotation(Quat::euler(0, 0, rnd.range(0.0f, 360.0f)));
  }
}

}  // namespace tumble
