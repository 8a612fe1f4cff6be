#pragma once
// Collects textured, tinted triangles and hands them to SDL_RenderGeometry in as few calls as
// possible: a batch ends only when the texture or the clip rectangle changes.
#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

class DrawList {
 public:
  explicit DrawList(SDL_Renderer* renderer);

  /// A quad given by its corners in screen pixels, with their texture coordinates. Any order
  /// draws; top-left, top-right, bottom-right, bottom-left lets SDL's software renderer blit an
  /// unturned quad as a rectangle, and such a quad is first cut to the drawing area (the clip, or
  /// the whole target), its texture coordinates with it.
  void quad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color);
  /// An axis-aligned quad; `uvMin`/`uvMax` are the texture coordinates of the top-left and
  /// bottom-right corners.
  void rect(SDL_Texture* texture, float x, float y, float w, float h, Vec2 uvMin, Vec2 uvMax, const Color& color);
  /// Triangles over `vertices` by `indices` (three per triangle).
  void triangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  /// Clips what follows to `clip` (screen pixels), or lifts the clip with none.
  void setClip(const std::optional<SDL_Rect>& clip);
  /// The clip in force for what is added next, if any.
  const std::optional<SDL_Rect>& clip() const { return clip_; }
  /// Sends the pending batch to SDL.
  void flush();
  int drawCalls() const { return drawCalls_; }
  SDL_Renderer* renderer() const { return renderer_; }

  static SDL_Color toSdl(const Color& c);

 private:
  void use(SDL_Texture* texture);
  /// Cuts an unturned quad in corner order to the drawing area, at whole texels of `texture`;
  /// false when nothing of it is left. Other quads are left whole.
  bool cutToView(SDL_Texture* texture, Vec2 corners[4], Vec2 uvs[4]) const;
  SDL_Renderer* renderer_;
  int targetWidth_ = 0, targetHeight_ = 0;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::optional<SDL_Rect> clip_;
  int drawCalls_ = 0;
};

}  // namespace tumble
