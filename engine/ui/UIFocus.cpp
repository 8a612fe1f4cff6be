/*
 * Chooses among focus targets by the centres of their screen rectangles, either sorting them in
 * place for Tab or scoring them for a move in one direction.
 */
#include "engine/ui/UIFocus.h"

#include <algorithm>
#include <cmath>

namespace tumble {

void sortInTabOrder(std::vector<FocusTarget>& targets) {
  // Stable, so targets with equal centres keep their given order.
  std::stable_sort(targets.begin(), targets.end(), [](const FocusTarget& a, const FocusTarget& b) {
    float rowTolerance = std::min(a.rect.h, b.rect.h) / 2;
    if (std::fabs(a.center().y - b.center().y) >= rowTolerance) return a.center().y < b.center().y;
    return a.center().x < b.center().x;
  });
}

std::optional<size_t> nearestInDirection(const std::vector<FocusTarget>& targets, const FocusTarget& from,
                                         Vec2 direction) {
  std::optional<size_t> best;
  float bestCost = 0;
  Vec2 across{-direction.y, direction.x};
  // Beyond the middle of this button's edge that way: a button in the same row is not "above" it.
  float edge = std::fabs(direction.x) * from.rect.w / 2 + std::fabs(direction.y) * from.rect.h / 2;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].object == from.object) continue;
    Vec2 d = targets[i].center() - from.center();
    float along = Vec2::dot(d, direction);
    if (along <= edge) continue;
    // A target 100 along and 30 across costs 160, so one straight ahead at 150 wins.
    float cost = along + 2 * std::fabs(Vec2::dot(d, across));
    // On equal costs the earlier target stays.
    if (!best || cost < bestCost) {
      best = i;
      bestCost = cost;
    }
  }
  return best;
}

}  // namespace tumble
