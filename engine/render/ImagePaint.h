#pragma once
// Painting pictures into a picture in memory, for pictures made once and kept (a level's small
// picture drawn from its own sprites): a rectangle of a source picture mapped onto any
// parallelogram of the target, tinted and blended over what is there.
#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace tumble {

/// Fills the whole target with `color` (no blending).
void fillImage(Image& target, Color color);

/// Blends `source` over the target with its top-left corner at (x, y), straight alpha; what falls
/// outside the target is dropped.
void blendImage(Image& target, const Image& source, int x, int y);

/// Paints `rect` of `source` (pixels, y down) onto the parallelogram whose corners `corners`
/// are the rectangle's bottom-left, bottom-right and top-left, in target pixels (y down; the
/// fourth corner follows). Each target pixel takes 2 x 2 samples of the nearest source pixel,
/// tinted by `tint` and blended over the target with straight alpha; what falls outside the
/// target is dropped.
void paintImage(Image& target, const Image& source, const SDL_Rect& rect, const Vec2 corners[3], Color tint);

}  // namespace tumble
