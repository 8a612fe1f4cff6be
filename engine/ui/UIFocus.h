#pragma once
// Where the keyboard's and the gamepad's focus goes among the buttons a player could tap now: the
// order Tab walks (by position: rows from the top, each from the left) and the nearest button in
// a direction. Rectangles are in screen pixels, y down.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

class SceneObject;

struct FocusTarget {
  SceneObject* object = nullptr;
  SDL_FRect rect{};  ///< where it is on screen
  Vec2 center() const { return {rect.x + rect.w / 2, rect.y + rect.h / 2}; }
};

/// Sorts the targets as Tab walks them: top to bottom, and left to right within a row (targets
/// whose middles are closer in height than half the lower one's height share a row).
void sortInTabOrder(std::vector<FocusTarget>& targets);

/// The index of the target nearest to `from` in `direction` (a unit vector, y down), counting a
/// step across twice a step along; none when no target lies that way (beyond half of `from`'s
/// size that way, so the buttons of its own row or column are not).
std::optional<size_t> nearestInDirection(const std::vector<FocusTarget>& targets, const FocusTarget& from,
                                         Vec2 direction);

}  // namespace tumble
