/*
 * Draws a sprite as one textured quad. Its corners are laid out around the pivot, taken through
 * the pose and the camera to the screen, and queued in the draw list with matching texture
 * coordinates.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace tumble {

void SpriteRenderer::setSprite(const std::string& name) {
  sprite_ = Engine::current().service<Renderer>().sprites().get(name);
}

Vec2 SpriteRenderer::size() const {
  if (size_) return *size_;
  return sprite_ ? sprite_->worldSize() : Vec2{};
}

void SpriteRenderer::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  if (!sprite_ || color.a <= 0) return;
  SDL_Texture* tex = sprite_->texture(renderer.sdl());
  if (!tex) return;
  DrawPose pose = renderer.poseOf(transform());
  Vec2 s = size();
  Vec2 pivot = sprite_->options.pivot;
  // The pivot lands on the object's position: pivot (0.5, 0) at size 2 x 1 gives x from -1 to 1
  // and y from 0 to 1.
  float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
  float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
  // Top-left first, clockwise on screen: the order in which SDL's software renderer sees an
  // unturned quad as a rectangle and blits it, twice as fast as two triangles.
  Vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  Vec2 corners[4];
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    // Scaled before rotating, so the stretch follows the sprite's own axes.
    Vec3 w = pose.position + pose.rotation * Vec3(local[i].x * pose.scale.x, local[i].y * pose.scale.y, 0);
    corners[i] = camera.worldToScreen(w);
    minX = std::min(minX, corners[i].x);
    maxX = std::max(maxX, corners[i].x);
    minY = std::min(minY, corners[i].y);
    maxY = std::max(maxY, corners[i].y);
  }
  if (maxX < 0 || maxY < 0 || minX > renderer.width() || minY > renderer.height()) return;
  // Flipping swaps texture coordinates and leaves the corners alone, which keeps their clockwise
  // order and the quad's place around the pivot.
  float u0 = flipX ? 1.0f : 0.0f, u1 = 1 - u0;
  float v0 = flipY ? 1.0f : 0.0f, v1 = 1 - v0;
  Vec2 uvs[4] = {sprite_->uv(u0, v1), sprite_->uv(u1, v1), sprite_->uv(u1, v0), sprite_->uv(u0, v0)};
  list.quad(tex, corners, uvs, color);
}

}  // namespace tumble
