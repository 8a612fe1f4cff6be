#include "engine/render/ScreenCover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/DrawList.h"

namespace tumble {

namespace {

constexpr float kNowhere = std::numeric_limits<float>::infinity();
// A polygon of at most 64 points cut by four lines has at most 68.
constexpr int kMaxPoints = 72;

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  auto mix = [t](Uint8 p, Uint8 q) {
    return static_cast<Uint8>(std::lround(static_cast<float>(p) + (static_cast<float>(q) - static_cast<float>(p)) * t));
  };
  SDL_Vertex v;
  v.position = {a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t};
  v.color = {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)};
  v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                 a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
  return v;
}

// Keeps the part of the polygon in `p` (n points) on one side of a line x = edge or y = edge.
int cut(SDL_Vertex* p, int n, bool alongX, float edge, bool keepBelow) {
  SDL_Vertex out[kMaxPoints];
  int m = 0;
  auto side = [&](const SDL_Vertex& v) {
    float c = alongX ? v.position.x : v.position.y;
    return keepBelow ? c <= edge : c >= edge;
  };
  for (int i = 0; i < n && m < kMaxPoints - 1; ++i) {
    const SDL_Vertex &s = p[i], &e = p[(i + 1) % n];
    bool sIn = side(s), eIn = side(e);
    if (sIn) out[m++] = s;
    if (sIn != eIn) {
      float sc = alongX ? s.position.x : s.position.y, ec = alongX ? e.position.x : e.position.y;
      out[m++] = between(s, e, (edge - sc) / (ec - sc));
    }
  }
  std::copy(out, out + m, p);
  return m;
}

// An unturned rectangle of one colour: SDL's software renderer fills one given corner by corner
// from the top left as a rectangle, its last row and column included, and a cut piece of it must
// be filled the same way or those pixels go missing.
bool plainRectangle(const SDL_Vertex* v, int n) {
  if (n != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex &a = v[i], &b = v[(i + 1) % 4];
    if (a.position.x != b.position.x && a.position.y != b.position.y) return false;
    if (a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
      return false;
  }
  return true;
}

struct Bounds {
  float minX, maxX, minY, maxY;
};

Bounds boundsOf(const SDL_Vertex* v, int n) {
  Bounds b{v[0].position.x, v[0].position.x, v[0].position.y, v[0].position.y};
  for (int i = 1; i < n; ++i) {
    b.minX = std::min(b.minX, v[i].position.x);
    b.maxX = std::max(b.maxX, v[i].position.x);
    b.minY = std::min(b.minY, v[i].position.y);
    b.maxY = std::max(b.maxY, v[i].position.y);
  }
  return b;
}

void addFan(DrawList& list, SDL_Texture* texture, SDL_Vertex* v, int n, bool rectangle) {
  if (n < 3) return;
  if (rectangle) {
    const Bounds b = boundsOf(v, n);
    const float x0 = b.minX, x1 = b.maxX, y0 = b.minY, y1 = b.maxY;
    SDL_Color c = v[0].color;
    SDL_Vertex corners[4] = {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {0, 0}}, {{x1, y1}, c, {0, 0}}, {{x0, y1}, c, {0, 0}}};
    std::copy(corners, corners + 4, v);
    n = 4;
  }
  int idx[3 * kMaxPoints];
  int k = 0;
  for (int i = 1; i + 1 < n; ++i) {
    idx[k++] = 0;
    idx[k++] = i;
    idx[k++] = i + 1;
  }
  list.triangles(texture, v, n, idx, k);
}

}  // namespace

ScreenCover::ScreenCover(const SDL_FRect& area, int columns)
    : left_(area.x),
      width_(area.w / static_cast<float>(std::max(columns, 1))),
      top_(area.y),
      bottom_(area.y + area.h),
      spans_(static_cast<size_t>(std::max(columns, 1))) {}

bool ScreenCover::hide(size_t c, Span s) {
  // What is hidden beyond the area's top or bottom hides nothing that is drawn; past the bottom it
  // is as good as the bottom (the end of any span reaching there).
  s = {std::max(s.from, top_), s.to >= bottom_ ? kNowhere : s.to};
  if (s.empty() || s.from >= bottom_) return false;
  Spans& h = spans_[c];
  Spans kept;
  bool joined = false;
  for (int i = 0; i < h.n; ++i) {
    const Span& o = h.at[i];
    // Spans that only meet at an edge are not joined: two shapes sharing an edge may both leave
    // the pixels on it to the other (SDL's software renderer does), and what lies behind fills them.
    if (s.from <= o.to - 1 && o.from <= s.to - 1) {
      if (o.from <= s.from && s.to <= o.to) return false;
      s = {std::min(o.from, s.from), std::max(o.to, s.to)};
      joined = true;
    } else {
      kept.at[kept.n++] = o;
    }
  }
  if (kept.n == kSpans) {
    // No room: the new span takes the place of the shortest, if it is longer.
    Span* shortest = std::min_element(kept.at, kept.at + kept.n, [](const Span& a, const Span& b) {
      return a.length() < b.length();
    });
    if (!joined && shortest->length() >= s.length()) return false;
    *shortest = s;
  } else {
    kept.at[kept.n++] = s;
  }
  // A handful of spans: sorted in place by hand (std::sort's unrolled pass reads as if it could run
  // past the small array, and the compiler warns of it).
  for (int i = 1; i < kept.n; ++i)
    for (int j = i; j > 0 && kept.at[j].from < kept.at[j - 1].from; --j) std::swap(kept.at[j], kept.at[j - 1]);
  h = kept;
  return true;
}

ScreenCover::Span ScreenCover::longest(size_t c) const {
  const Spans& h = spans_[c];
  if (h.n == 0) return {kNowhere, -kNowhere};
  return *std::max_element(h.at, h.at + h.n, [](const Span& a, const Span& b) { return a.length() < b.length(); });
}

void ScreenCover::hideBelow(float y) {
  for (size_t c = 0; c < spans_.size(); ++c) hide(c, {y, kNowhere});
}

void ScreenCover::hideUnder(const std::vector<Vec2>& points) {
  if (points.size() < 2) return;
  const size_t n = spans_.size();
  std::vector<float> lowest(n, -kNowhere);
  std::vector<char> open(n, 0);
  const int last = static_cast<int>(n) - 1;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i], b = points[i + 1];
    float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    int c0 = std::clamp(static_cast<int>(std::floor((lo - left_) / width_)), 0, last);
    int c1 = std::clamp(static_cast<int>(std::floor((hi - left_) / width_)), 0, last);
    bool finite = std::isfinite(a.y) && std::isfinite(b.y);
    auto yAt = [&](float x) { return hi > lo ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::max(a.y, b.y); };
    for (int c = c0; c <= c1; ++c) {
      auto k = static_cast<size_t>(c);
      if (!finite) {
        open[k] = 1;
        continue;
      }
      float x0 = columnLeft(c), x1 = x0 + width_;
      lowest[k] = std::max({lowest[k], yAt(std::clamp(x0, lo, hi)), yAt(std::clamp(x1, lo, hi))});
    }
  }
  for (size_t c = 0; c < n; ++c) {
    float x0 = columnLeft(static_cast<int>(c)), x1 = x0 + width_;
    // Only a line that spans the column from side to side, unbroken, hides anything in it.
    if (open[c] || points.front().x > x0 || points.back().x < x1) continue;
    hide(c, {lowest[c], kNowhere});
  }
}

bool ScreenCover::hidePolygon(const SDL_Vertex* v, int n) {
  if (n < 3) return false;
  const Bounds b = boundsOf(v, n);
  const float minX = b.minX, maxX = b.maxX;
  // Where a vertical line at x enters and leaves the polygon.
  auto crossing = [&](float x, float& top, float& bottom) {
    top = kNowhere;
    bottom = -kNowhere;
    for (int i = 0; i < n; ++i) {
      const SDL_FPoint a = v[i].position, b = v[(i + 1) % n].position;
      float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
      if (x < lo || x > hi) continue;
      if (hi == lo) {
        top = std::min({top, a.y, b.y});
        bottom = std::max({bottom, a.y, b.y});
        continue;
      }
      float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  };
  const int last = columns() - 1;
  int c0 = std::max(0, static_cast<int>(std::ceil((minX - left_) / width_)));
  int c1 = std::min(last, static_cast<int>(std::floor((maxX - left_) / width_)) - 1);
  bool more = false;
  for (int c = c0; c <= c1; ++c) {
    // Over a column, a convex outline reaches lowest with its top, and highest with its bottom, at
    // one of the column's edges.
    float t0, b0, t1, b1;
    crossing(columnLeft(c), t0, b0);
    crossing(columnLeft(c) + width_, t1, b1);
    more = hide(static_cast<size_t>(c), {std::max(t0, t1), std::min(b0, b1)}) || more;
  }
  return more;
}

void ScreenCover::hideRect(const SDL_Rect& r) {
  for (int c = 0; c < columns(); ++c)
    if (columnLeft(c) >= static_cast<float>(r.x) && columnLeft(c + 1) <= static_cast<float>(r.x + r.w))
      hide(static_cast<size_t>(c), {static_cast<float>(r.y), static_cast<float>(r.y + r.h)});
}

bool ScreenCover::any() const {
  return std::any_of(spans_.begin(), spans_.end(), [](const Spans& s) { return s.n > 0; });
}

void ScreenCover::addPolygon(DrawList& list, SDL_Texture* texture, const SDL_Vertex* v, int n) const {
  if (n < 3) return;
  n = std::min(n, 64);
  const Bounds b = boundsOf(v, n);
  const float minX = b.minX, maxX = b.maxX, minY = b.minY, maxY = b.maxY;
  SDL_Vertex whole[kMaxPoints];
  std::copy(v, v + n, whole);
  const bool rectangle = plainRectangle(v, n);
  const int last = columns() - 1;
  int c0 = std::clamp(static_cast<int>(std::floor((minX - left_) / width_)), 0, last);
  int c1 = std::clamp(static_cast<int>(std::floor((maxX - left_) / width_)), 0, last);
  // The spans each column cuts out of the polygon (narrowed by the overlap), none where the
  // polygon lies outside what is hidden.
  auto cutOf = [&](int c) {
    Spans out;
    const Spans& h = spans_[static_cast<size_t>(c)];
    for (int i = 0; i < h.n; ++i) {
      // At whole pixels: SDL's software renderer fills a rectangle from whole pixels of its corner
      // and size, so a piece cut at a fraction of a pixel would lose the row it shares.
      Span s{std::ceil(h.at[i].from + kOverlap), std::floor(h.at[i].to - kOverlap)};
      if (!s.empty() && s.from < maxY && s.to > minY) out.at[out.n++] = s;
    }
    return out;
  };
  auto same = [](const Spans& a, const Spans& b) {
    if (a.n != b.n) return false;
    for (int i = 0; i < a.n; ++i)
      if (a.at[i].from != b.at[i].from || a.at[i].to != b.at[i].to) return false;
    return true;
  };
  if (minX >= left_ && maxX <= columnLeft(columns())) {
    bool uncut = true;
    for (int c = c0; c <= c1 && uncut; ++c) uncut = cutOf(c).n == 0;
    if (uncut) return addFan(list, texture, whole, n, false);
  }
  for (int c = c0; c <= c1;) {
    Spans s = cutOf(c);
    int end = c;
    while (end + 1 <= c1 && same(cutOf(end + 1), s)) ++end;
    SDL_Vertex p[kMaxPoints];
    std::copy(v, v + n, p);
    int m = n;
    // Pieces side by side overlap by a pixel, so no rasteriser leaves the column between them empty.
    // The first and last pieces keep the polygon's own ends (past the screen's edges too).
    if (c > c0) m = cut(p, m, true, columnLeft(c), false);
    if (end < c1 && m >= 3) m = cut(p, m, true, columnLeft(end + 1) + 1, true);
    // What lies above each hidden span, then what is left below the last.
    for (int i = 0; i < s.n && m >= 3; ++i) {
      if (s.at[i].from > minY) {
        SDL_Vertex above[kMaxPoints];
        std::copy(p, p + m, above);
        addFan(list, texture, above, cut(above, m, false, s.at[i].from, true), rectangle);
      }
      m = std::isfinite(s.at[i].to) ? cut(p, m, false, s.at[i].to, false) : 0;
    }
    if (m >= 3) addFan(list, texture, p, m, rectangle);
    c = end + 1;
  }
}

}  // namespace tumble
