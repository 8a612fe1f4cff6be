/*
 * Places child objects in grid cells, once at start and again on request; skipped children leave
 * no gap.
 */
#include "engine/ui/Grid.h"

#include "engine/core/SceneObject.h"

namespace tumble {

Vec2 Grid::cellPosition(int i) const {
  int line = maxPerLine > 0 ? i / maxPerLine : 0;
  int along = maxPerLine > 0 ? i % maxPerLine : i;
  if (arrangement == Arrangement::Horizontal) return {along * cellWidth, -line * cellHeight};
  return {line * cellWidth, -along * cellHeight};
}

void Grid::reposition() {
  repositionNow = false;
  int i = 0;
  for (auto& c : object().children()) {
    if (c->isDestroyRequested() || (hideInactive && !c->activeSelf())) continue;
    Vec2 p = cellPosition(i++);
    // Depth is kept; only x and y belong to the grid.
    Vec3 old = c->transform().localPosition();
    c->transform().setLocalPosition({p.x, p.y, old.z});
  }
}

void Grid::lateUpdate() {
  if (repositionNow) reposition();
}

}  // namespace tumble
