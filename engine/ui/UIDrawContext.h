#pragma once
// What a widget draws with: the batch, the renderer, its root, its map from local space to the
// root, and its colour after inheritance. Shapes are given in the widget's local space.
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace tumble {

class Renderer;

struct UIDrawContext {
  DrawList& list;
  Renderer& renderer;
  const UIRoot& root;
  Affine2 toRoot;
  Color color;

  Vec2 toScreen(Vec2 local) const;
  /// The part of `sprite` between `uvMin` and `uvMax` (0..1 of the picture, from its bottom-left)
  /// over the local rectangle from `min` to `max`.
  void spriteQuad(const Sprite& sprite, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color& c);
  /// The part of `sprite` between `uvMin` and `uvMax` over a quad given in screen pixels: top-left,
  /// top-right, bottom-right, bottom-left as seen on screen for an unturned widget.
  void screenQuad(const Sprite& sprite, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, const Color& c);
  /// A convex polygon fanned from its first point; `uv` are 0..1 of the picture.
  void spritePolygon(const Sprite& sprite, const Vec2* points, const Vec2* uv, int count, const Color& c);
  /// A texture over the local rectangle from `min` to `max`: the part of it from `uvTopLeft` to
  /// `uvBottomRight` (texture coordinates from its top-left).
  void textureQuad(SDL_Texture* texture, Vec2 min, Vec2 max, const Color& c, Vec2 uvTopLeft = {0, 0},
                   Vec2 uvBottomRight = {1, 1});
};

}  // namespace tumble
