/*
 * Derives each child's height and alpha from the summed game time and the child's index alone, so
 * no per-chevron state is kept: update calls climb for the share, then opacity.
 */
#include "game/levels/PlumeArrows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace tumble {

float PlumeArrows::climb(int index, int count, float time, float speed, float height) {
  if (count <= 0 || height <= 0) return 0;
  // The index spreads the chevrons evenly. With 4 of them, speed 4 and height 10, chevron 1 after
  // 2 s has 0.8 + 0.25 = 1.05, which wraps to 0.05.
  float share = time * speed / height + static_cast<float>(index) / static_cast<float>(count);
  return share - std::floor(share);
}

float PlumeArrows::opacity(float share) {
  // In over the first fifth of the climb, out over the last third.
  return std::clamp(std::min(share / 0.2f, (1 - share) / 0.33f), 0.0f, 1.0f);
}

void PlumeArrows::update() {
  time_ += Time::deltaTime();
  Transform& t = transform();
  int count = static_cast<int>(t.childCount());
  for (int i = 0; i < count; ++i) {
    Transform& c = t.child(static_cast<size_t>(i));
    float share = climb(i, count, time_, speed, top - bottom);
    Vec3 at = c.localPosition();
    c.setLocalPosition({at.x, bottom + (top - bottom) * share, at.z});
    if (auto* sprite = c.object().getComponent<SpriteRenderer>()) sprite->color.a = opacity(share);
  }
}

}  // namespace tumble
