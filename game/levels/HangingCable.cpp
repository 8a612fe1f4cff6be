/*
 * Draws the cable as one upright rectangle in screen space, using only the object's drawn position
 * and never its rotation.
 */
#include "game/levels/HangingCable.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace tumble {

void HangingCable::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  const Sprite& white = *renderer.sprites().white();
  SDL_Texture* tex = white.texture(renderer.sdl());
  if (!tex) return;
  Vec3 at = renderer.poseOf(transform()).position;
  Vec2 lo = camera.worldToScreen({at.x - width * 0.5f, at.y, at.z});
  Vec2 hi = camera.worldToScreen({at.x + width * 0.5f, at.y + length, at.z});
  // At least a pixel across, so a far view still shows it.
  float w = std::max(hi.x - lo.x, 1.0f);
  Vec2 uv = white.uv(0.5f, 0.5f);
  // Screen y grows downwards, so hi.y is the top edge. Equal uv corners sample one texel, which
  // `color` tints.
  list.rect(tex, lo.x, hi.y, w, lo.y - hi.y, uv, uv, color);
}

}  // namespace tumble
