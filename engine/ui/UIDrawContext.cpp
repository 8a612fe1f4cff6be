/*
 * Turns shapes in a widget's local space into textured geometry in screen pixels, queued on the
 * draw list. Points pass through the widget's map to the root, then the root's map to the screen.
 * Sprite coordinates count from the picture's bottom-left and are converted by the sprite, while
 * those of a plain texture go to the list unchanged.
 */
#include "engine/ui/UIDrawContext.h"

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"

namespace tumble {

Vec2 UIDrawContext::toScreen(Vec2 local) const { return root.toScreen(toRoot.apply(local)); }

void UIDrawContext::spriteQuad(const Sprite& sprite, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c) {
  SDL_Texture* tex = sprite.texture(renderer.sdl());
  // An empty or inverted rectangle draws nothing.
  if (!tex || max.x <= min.x || max.y <= min.y) return;
  // Top-left first, clockwise on screen: the order SDL's software renderer blits as a rectangle.
  Vec2 corners[4] = {toScreen({min.x, max.y}), toScreen(max), toScreen({max.x, min.y}), toScreen(min)};
  screenQuad(sprite, corners, uvMin, uvMax, c);
}

void UIDrawContext::screenQuad(const Sprite& sprite, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, const Color& c) {
  SDL_Texture* tex = sprite.texture(renderer.sdl());
  if (!tex) return;
  // Same order as the corners: the top ones take `uvMax.y`, because picture coordinates grow
  // upwards.
  Vec2 uvs[4] = {sprite.uv(uvMin.x, uvMax.y), sprite.uv(uvMax.x, uvMax.y), sprite.uv(uvMax.x, uvMin.y),
                 sprite.uv(uvMin.x, uvMin.y)};
  list.quad(tex, corners, uvs, c);
}

void UIDrawContext::spritePolygon(const Sprite& sprite, const Vec2* points, const Vec2* uv, int count, const Color& c) {
  SDL_Texture* tex = sprite.texture(renderer.sdl());
  if (!tex || count < 3 || c.a <= 0) return;
  SDL_Color sc = DrawList::toSdl(c);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (int i = 0; i < count; ++i) {
    Vec2 s = toScreen(points[i]);
    Vec2 t = sprite.uv(uv[i].x, uv[i].y);
    v.push_back({{s.x, s.y}, sc, {t.x, t.y}});
  }
  // Every triangle shares point 0, so the whole outline must be visible from it. Five points give
  // (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < count; ++i) idx.insert(idx.end(), {0, i, i + 1});
  list.triangles(tex, v.data(), count, idx.data(), static_cast<int>(idx.size()));
}

void UIDrawContext::textureQuad(SDL_Texture* texture, Vec2 min, Vec2 max, const Color& c, Vec2 uvTopLeft,
                                Vec2 uvBottomRight) {
  // Corners run clockwise from the top-left, and the coordinates below must keep that order.
  Vec2 corners[4] = {toScreen({min.x, max.y}), toScreen(max), toScreen({max.x, min.y}), toScreen(min)};
  Vec2 uvs[4] = {uvTopLeft, {uvBottomRight.x, uvTopLeft.y}, uvBottomRight, {uvTopLeft.x, uvBottomRight.y}};
  list.quad(texture, corners, uvs, c);
}

}  // namespace tumble
