#pragma once
// Collects textured, tinted triangles and hands them to SDL_RenderGeometry in as few calls as
// possible: a batch ends only when the texture, the clip rectangle or the blending changes. It
// also counts the pixels its triangles cover (inside the clip and the target), the work a
// graphics driver's pixel fill does for them.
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
  /// Whether what follows replaces the pixels beneath instead of blending over them: for shapes
  /// that are opaque all over, which the driver then draws without reading the target.
  void setOpaque(bool opaque);
  bool opaque() const { return opaque_; }
  /// A translucent colour laid over everything added while it is set, as if a layer of it were
  /// drawn over the frame afterwards (none: as given). Untextured colours mix with it exactly;
  /// textured ones are darkened by its alpha, exact for a black layer.
  void setTint(const std::optional<Color>& tint) { tint_ = tint; }
  const std::optional<Color>& tint() const { return tint_; }
  /// `c` as the tint shows it.
  SDL_Color tinted(SDL_Color c, bool textured) const;
  /// Clips what follows to `clip` (screen pixels), or lifts the clip with none.
  void setClip(const std::optional<SDL_Rect>& clip);
  /// The clip in force for what is added next, if any.
  const std::optional<SDL_Rect>& clip() const { return clip_; }
  /// Screen rectangles that opaque drawing still to come will paint over (in whole pixels): what
  /// is added while they are set and lies wholly inside one of them is left out. None: `count` 0.
  void setHiddenAhead(const SDL_Rect* rects, size_t count) {
    hiddenAhead_ = rects;
    hiddenAheadCount_ = count;
  }
  /// Sends the pending batch to SDL.
  void flush();
  int drawCalls() const { return drawCalls_; }
  /// Pixels covered by everything added so far, counted once per triangle that covers them.
  double filledPixels() const { return filled_; }
  SDL_Renderer* renderer() const { return renderer_; }

  static SDL_Color toSdl(const Color& c);

 private:
  void use(SDL_Texture* texture);
  /// Adds the pixels of the triangle a, b, c inside the drawing area to the count.
  void countFill(Vec2 a, Vec2 b, Vec2 c);
  /// Whether the box from `lo` to `hi` (screen pixels) lies wholly inside a rectangle hidden ahead.
  bool hiddenAhead(Vec2 lo, Vec2 hi) const;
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
  bool opaque_ = false;
  std::optional<Color> tint_;
  double filled_ = 0;
  const SDL_Rect* hiddenAhead_ = nullptr;
  size_t hiddenAheadCount_ = 0;
};

}  // namespace tumble
