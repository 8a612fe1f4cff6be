/*
 * Draws the head and then the face over it, both as centred squares based on the widget's shorter
 * side, so an oblong card does not stretch them.
 */
#include "game/ui/FacePicture.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIDrawContext.h"

namespace tumble {

void FacePicture::drawWidget(UIDrawContext& ctx) {
  UIRect r = rect();
  float side = std::min(r.w, r.h);
  Vec2 c = r.center();
  auto shape = Engine::current().resources().get<FaceShape>(FaceShape::kResource, true);
  if (shape && !shape->sprite.empty())
    if (auto head = ctx.renderer.sprites().get(shape->sprite)) {
      Vec2 half{side * 0.5f, side * 0.5f};
      ctx.spriteQuad(*head, c - half, c + half, {0, 0}, {1, 1}, ctx.color);
    }
  if (face && face->sprite) {
    // Scaling the same side by `kShareOfHead` keeps the face in proportion to the head at every
    // card size.
    Vec2 half{side * 0.5f * FaceShape::kShareOfHead, side * 0.5f * FaceShape::kShareOfHead};
    ctx.spriteQuad(*face->sprite, c - half, c + half, {0, 0}, {1, 1}, ctx.color);
  }
}

}  // namespace tumble
