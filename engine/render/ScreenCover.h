#pragma once
// What opaque drawing still to come will hide: the screen cut into columns of equal width, each
// hidden over up to three spans of heights (one from some height down to the bottom, for ground;
// a dialog's card over it; a hill above). Whatever is
// drawn behind that drawing is first cut to the part left visible, so the driver does not fill
// pixels that are painted over later.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

class DrawList;

class ScreenCover {
 public:
  /// `columns` columns over `area` (screen pixels); nothing is hidden yet. Only what is hidden
  /// inside the area counts.
  explicit ScreenCover(const SDL_FRect& area, int columns = 64);

  /// Hides, in every column, what lies below `y` (screen pixels, y down).
  void hideBelow(float y);
  /// Hides what lies below the line through `points` (x rising) in every column the line spans
  /// from side to side: a column is hidden from the lowest point the line takes over it. A point
  /// whose y is infinite breaks the line (nothing below it is hidden).
  void hideUnder(const std::vector<Vec2>& points);
  /// Hides what the convex polygon `v` (`n` points, any winding) covers of each column it spans
  /// from side to side; false when that hides nothing more.
  bool hidePolygon(const SDL_Vertex* v, int n);
  /// Hides what the rectangle covers of each column it spans from side to side.
  void hideRect(const SDL_Rect& r);
  /// Whether anything is hidden at all.
  bool any() const;
  int columns() const { return static_cast<int>(spans_.size()); }
  /// The longest span of heights column `i` is hidden over (from > to: none; to infinite: down to
  /// the bottom).
  float hiddenFrom(int i) const { return longest(static_cast<size_t>(i)).from; }
  float hiddenTo(int i) const { return longest(static_cast<size_t>(i)).to; }
  /// How many separate spans column `i` is hidden over.
  int hiddenSpans(int i) const { return spans_[static_cast<size_t>(i)].n; }

  /// Adds the opaque convex polygon `v` (`n` points, any winding) to `list`, cut to what is not
  /// hidden; colours and texture coordinates follow the cut. Pieces side by side overlap by a
  /// pixel, so a translucent polygon is better added whole.
  void addPolygon(DrawList& list, SDL_Texture* texture, const SDL_Vertex* v, int n) const;

  /// How far into the span that hides it a column's drawing still reaches, so that no pixel at
  /// its edge is left to neither side.
  static constexpr float kOverlap = 2;

 private:
  struct Span {
    float from, to;
    bool empty() const { return !(from < to); }
    float length() const { return to - from; }
  };
  static constexpr int kSpans = 3;
  /// A column's hidden spans, apart and in order from the top.
  struct Spans {
    Span at[kSpans];
    int n = 0;
  };
  /// Joins `s` to column `c`'s spans: with those it meets, else beside them; when that makes too
  /// many, the shortest goes. False when the spans stay as they were.
  bool hide(size_t c, Span s);
  Span longest(size_t c) const;
  /// Whole pixels, so a cut rectangle still covers whole pixels.
  float columnLeft(int c) const { return std::round(left_ + width_ * static_cast<float>(c)); }
  float left_, width_, top_, bottom_;
  std::vector<Spans> spans_;
};

}  // namespace tumble
