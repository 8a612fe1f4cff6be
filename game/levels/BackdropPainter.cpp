// The background layers of a level's theme: each a row of shapes (hills, peaks, buildings, mesas,
// cones, clouds, lamps) made the same every time from its position, seen through a camera of its
// own that follows the real one by the layer's share, so far layers drift slowly behind the world.
// The sky and each layer are cut to what the layers in front of them and the terrain leave in
// view, so no pixel of the backdrop is filled twice where an opaque one covers it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/DrawList.h"
#include "game/levels/LevelPainter.h"
#include "game/levels/LevelTheme.h"
#include "game/levels/PaintShapes.h"

namespace tumble {

namespace {

// Fixes the zoom of a layer with scroll 0; layerCamera blends from here towards the view's own
// half height.
constexpr float kLayerHalfHeight = 14;  // what a layer that stands still shows, world units
constexpr int kMaxShapes = 64;          // per layer and view, whatever the zoom

// A repeatable value from 0 up to but not including 1: the low 24 bits of the mix divided by 2^24.
// It keeps no state, so a shape that scrolls out of view comes back looking the same. Negative
// indices wrap in the unsigned cast, which is well defined.
float noise(int64_t i, uint32_t salt) {
  auto h = static_cast<uint32_t>(i) * 374761393u + salt * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777216.0f;
}

// Maps layer units to pixels: `ppu` pixels per unit, with the point (cx, cy) in the middle of the
// rectangle `s`. Layer v grows upwards and screen y downwards, hence the minus. With s at 0,0
// sized 800 by 600, ppu 20 and centre (10, 0), the point (15, 2) lands on pixel (500, 260).
struct LayerCamera {
  float ppu, cx, cy;
  SDL_FRect s;
  Vec2 at(float u, float v) const { return {s.x + s.w * 0.5f + (u - cx) * ppu, s.y + s.h * 0.5f - (v - cy) * ppu}; }
  float uMin() const { return cx - s.w * 0.5f / ppu; }
  float uMax() const { return cx + s.w * 0.5f / ppu; }
  float bottom() const { return s.y + s.h; }
};

class LayerPainter {
 public:
  LayerPainter(PaintShapes& paint, const ThemeLayer& layer, const LayerCamera& cam, uint32_t salt, float time)
      : p_(paint), l_(layer), cam_(cam), salt_(salt), time_(time) {}

  void paint() {
    using K = ThemeLayer::Kind;
    // Cases that return either cover the ground below themselves or, like clouds, need none. Those
    // that break go on to the fill under the layer's base.
    switch (l_.kind) {
      case K::Hills: return hills();
      case K::Clouds: return each([this](int64_t i) { cloud(i); });
      case K::Lights: return lights();
      case K::Hall: each([this](int64_t i) { hallBay(i); }); break;
      case K::Mountains: each([this](int64_t i) { mountain(i); }); break;
      case K::City: each([this](int64_t i) { building(i); }); break;
      case K::Factory: each([this](int64_t i) { factory(i); }); break;
      case K::Canyon: each([this](int64_t i) { mesa(i); }); break;
      case K::Volcano: each([this](int64_t i) { volcano(i); }); break;
    }
    fillBelow(l_.base);
  }

 private:
  // Each property of a shape uses its own `k`, so its width and height vary independently; reusing
  // a `k` within a shape would tie two properties together.
  float r(int64_t i, uint32_t k) const { return noise(i, salt_ * 31u + k); }
  Vec2 at(float u, float v) const { return cam_.at(u, v); }
  void poly(std::initializer_list<Vec2> uv, const Color& c) {
    std::vector<Vec2> pts;
    for (Vec2 q : uv) pts.push_back(at(q.x, q.y));
    p_.polygonScreen(pts, c);
  }
  void rect(float u0, float v0, float u1, float v1, const Color& c) { poly({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}, c); }
  // Paints from height `v` to the bottom of the screen, and nothing when `v` is already below it.
  void fillBelow(float v) {
    Vec2 top = at(cam_.uMin() - 1, v);
    if (top.y < cam_.bottom()) p_.rectScreen({cam_.s.x, top.y}, {cam_.s.x + cam_.s.w, cam_.bottom()}, l_.color);
  }
  // Visits the cells in view, one spacing wide each, with an extra one or more at both ends
  // because shapes can overhang their cell. A view from -20 to 20 with spacing 10 gives cells -3
  // to 3. Far zooms are cut off on the right by the cap. The spacing must be above zero, as it is
  // a divisor.
  template <class F>
  void each(F shape) {
    auto first = static_cast<int64_t>(std::floor(cam_.uMin() / l_.spacing)) - 1;
    auto last = static_cast<int64_t>(std::ceil(cam_.uMax() / l_.spacing)) + 1;
    last = std::min(last, first + kMaxShapes);
    for (int64_t i = first; i <= last; ++i) shape(i);
  }

  /// Calls `strip(a, b)` with the top corners of each strip of the hills, left to right.
  template <class F>
  void hillStrips(F strip) const {
    float step = l_.spacing / 16;
    // Starts on a whole multiple of the step, so the crest is sampled at the same places as the
    // camera moves and does not ripple. With step 1 and a left edge of 3.4, the first sample is at
    // 2.
    float u = std::floor((cam_.uMin() - step) / step) * step;
    float phase = static_cast<float>(salt_) * 1.7f;
    // The two waves add up to at most 0.45 either way, so the crest stays between 0.1 and 1.0 of
    // the height above the base. The second, shorter wave keeps the hills from repeating at every
    // spacing.
    auto h = [&](float x) {
      return l_.base + l_.height * (0.55f + 0.3f * std::sin(x * 2 * kPi / l_.spacing + phase) +
                                    0.15f * std::sin(x * 2 * kPi / (l_.spacing * 0.41f) + 2 * phase));
    };
    for (int n = 0; u < cam_.uMax() + step && n < kMaxShapes * 16; u += step, ++n) strip(at(u, h(u)), at(u + step, h(u + step)));
  }

  void hills() {
    // Only an opaque layer may hide what is behind it. Neighbouring strips share a corner, so
    // after the first strip just the right-hand corner is added to the crest.
    if (l_.color.a >= 1) {
      std::vector<Vec2> tops;
      hillStrips([&tops](Vec2 a, Vec2 b) {
        if (tops.empty()) tops.push_back(a);
        tops.push_back(b);
      });
      p_.hideUnderScreen(tops);
    }
    hillStrips([this](Vec2 a, Vec2 b) {
      p_.polygonScreen({a, b, {b.x, cam_.bottom()}, {a.x, cam_.bottom()}}, l_.color);
    });
  }

  void mountain(int64_t i) {
    // The peak strays up to 0.3 of the spacing from the middle of its cell: with spacing 10, cell
    // 0 puts it between 2 and 8.
    float c = (static_cast<float>(i) + 0.5f + (r(i, 1) - 0.5f) * 0.6f) * l_.spacing;
    float h = l_.height * (0.55f + 0.6f * r(i, 2)), w = l_.spacing * (0.55f + 0.35f * r(i, 3));
    float b = l_.base;
    poly({{c - w, b}, {c + w, b}, {c, b + h}}, l_.color);
    if (l_.detail.a <= 0) return;
    float k = 0.3f;
    // The outer corners lie exactly on the slopes, because at 1 - k of the height the mountain is
    // k of its base width. The point between them sits a little higher and notches the cap's lower
    // edge.
    poly({{c - w * k, b + h * (1 - k)}, {c + w * 0.05f, b + h * (1 - k * 0.8f)}, {c + w * k, b + h * (1 - k)},
          {c, b + h}},
         l_.detail);
  }

  void building(int64_t i) {
    float w = l_.spacing * (0.55f + 0.35f * r(i, 1));
    // The building is placed somewhere in the room left over in its cell, so it does not run into
    // its neighbours.
    float u0 = static_cast<float>(i) * l_.spacing + (l_.spacing - w) * r(i, 4);
    float h = l_.height * (0.35f + 0.9f * r(i, 2));
    rect(u0, l_.base, u0 + w, l_.base + h, l_.color);
    if (r(i, 3) > 0.7f) rect(u0 + w * 0.45f, l_.base + h, u0 + w * 0.5f, l_.base + h + l_.height * 0.15f, l_.color);
    if (l_.detail.a <= 0) return;
    float cell = std::max(1.2f, l_.spacing * 0.12f);
    // With spacing 10, width 7 and height 10, a cell is 1.2, giving 5 columns, 5 rows and a margin
    // of 0.5 on each side. A building too low for a row gets no windows.
    int cols = std::max(1, static_cast<int>((w - cell * 0.4f) / cell));
    int rows = std::min(40, static_cast<int>((h - cell) / (cell * 1.25f)));
    float margin = (w - static_cast<float>(cols) * cell) * 0.5f;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < cols; ++x) {
        // Leaves roughly 45 in 100 windows dark. The choice hangs on building, row and column, not
        // on time, so windows do not flicker.
        if (noise(i * 977 + y * 31 + x, salt_ + 7) < 0.45f) continue;
        float wu = u0 + margin + (static_cast<float>(x) + 0.25f) * cell;
        float wv = l_.base + cell * 0.6f + static_cast<float>(y) * cell * 1.25f;
        rect(wu, wv, wu + cell * 0.5f, wv + cell * 0.65f, l_.detail);
      }
  }

  void factory(int64_t i) {
    float w = l_.spacing * (0.7f + 0.25f * r(i, 1));
    float u0 = static_cast<float>(i) * l_.spacing + (l_.spacing - w) * 0.5f;
    float h = l_.height * (0.45f + 0.4f * r(i, 2)), top = l_.base + h;
    rect(u0, l_.base, u0 + w, top, l_.color);
    float tooth = w / 3;
    // Sawtooth roof: each tooth slopes up to the right and drops straight down.
    for (int t = 0; t < 3; ++t) {
      float x = u0 + tooth * static_cast<float>(t);
      poly({{x, top}, {x + tooth, top}, {x + tooth, top + h * 0.2f}}, l_.color);
    }
    if (r(i, 3) > 0.35f) {
      float cu = u0 + w * (0.15f + 0.6f * r(i, 4)), cw = l_.spacing * 0.07f;
      rect(cu, top, cu + cw, top + h * 0.75f, l_.color);
      if (l_.detail.a > 0) rect(cu, top + h * 0.62f, cu + cw, top + h * 0.67f, l_.detail);
    }
    if (l_.detail.a > 0) rect(u0 + w * 0.08f, l_.base + h * 0.55f, u0 + w * 0.92f, l_.base + h * 0.64f, l_.detail);
  }

  void mesa(int64_t i) {
    float w = l_.spacing * (0.8f + 0.5f * r(i, 1));
    // A width above the spacing makes the offset negative, so the mesa stays centred and overlaps
    // its neighbours: spacing 10 and width 12 put cell 0 from -1 to 11.
    float u0 = static_cast<float>(i) * l_.spacing + (l_.spacing - w) * 0.5f;
    float h = l_.height * (0.5f + 0.7f * r(i, 2)), inset = w * 0.12f, b = l_.base;
    poly({{u0, b}, {u0 + w, b}, {u0 + w - inset, b + h}, {u0 + inset, b + h}}, l_.color);
    if (l_.detail.a <= 0) return;
    for (float f : {0.35f, 0.68f}) {
      // At a share f of the height the sides have moved in by the same share of the inset, so the
      // band's ends follow the slope.
      float a0 = inset * f, a1 = inset * (f + 0.07f);
      poly({{u0 + a0, b + h * f}, {u0 + w - a0, b + h * f}, {u0 + w - a1, b + h * (f + 0.07f)},
            {u0 + a1, b + h * (f + 0.07f)}},
           l_.detail);
    }
  }

  void volcano(int64_t i) {
    float c = (static_cast<float>(i) + 0.5f + (r(i, 1) - 0.5f) * 0.3f) * l_.spacing;
    float bw = l_.spacing * 0.45f, tw = l_.spacing * 0.07f, h = l_.height * (0.8f + 0.3f * r(i, 2));
    float b = l_.base, t = b + h;
    poly({{c - bw, b}, {c + bw, b}, {c + tw, t}, {c - tw, t}}, l_.color);
    if (l_.detail.a <= 0) return;
    poly({{c - tw * 0.85f, t - h * 0.05f}, {c + tw * 0.85f, t - h * 0.05f}, {c + tw, t}, {c - tw, t}}, l_.detail);
    float s = l_.spacing * 0.012f;
    for (float side : {-1.0f, 1.0f}) {
      // Each stream starts inside the rim and ends on the flank: 0.45 of the height down, the cone
      // has widened by 0.45 of the way from `tw` to `bw`.
      float x0 = c + side * tw * 0.5f, x1 = c + side * (tw + (bw - tw) * 0.45f);
      poly({{x0 - s, t}, {x0 + s, t}, {x1 + s, t - h * 0.45f}, {x1 - s, t - h * 0.45f}}, l_.detail);
    }
  }

  void cloud(int64_t i) {
    if (r(i, 1) < 0.35f) return;
    float c = (static_cast<float>(i) + r(i, 2)) * l_.spacing, v = l_.base + r(i, 3) * l_.height;
    // From here on sizes are in pixels and y grows downwards, so subtracting from y raises the
    // middle puff.
    float rad = l_.spacing * (0.08f + 0.06f * r(i, 4)) * cam_.ppu;
    Vec2 m = at(c, v);
    p_.circleScreen({m.x - rad * 0.9f, m.y}, rad * 0.8f, l_.color);
    p_.circleScreen({m.x, m.y - rad * 0.35f}, rad, l_.color);
    p_.circleScreen({m.x + rad * 0.9f, m.y}, rad * 0.75f, l_.color);
    p_.rectScreen({m.x - rad * 1.6f, m.y}, {m.x + rad * 1.6f, m.y + rad * 0.6f}, l_.color);
  }

  void lights() {
    rect(cam_.uMin() - 1, l_.base, cam_.uMax() + 1, l_.base + l_.height, l_.color);
    fillBelow(l_.base);
    float d = l_.spacing * 0.5f, s = d * 0.09f;
    // Lamps stand at half the layer's spacing, so the columns are counted here, with twice the
    // cap, instead of through each().
    auto first = static_cast<int64_t>(std::floor(cam_.uMin() / d)) - 1;
    auto last = std::min(static_cast<int64_t>(std::ceil(cam_.uMax() / d)) + 1, first + kMaxShapes * 2);
    int rows = std::min(24, static_cast<int>(l_.height / d));
    for (int64_t x = first; x <= last; ++x)
      for (int y = 0; y < rows; ++y) {
        float u = static_cast<float>(x) * d, v = l_.base + (static_cast<float>(y) + 0.5f) * d;
        Color c = l_.detail;
        // Gives each lamp a fixed strength between 0.35 and 1 of the detail colour's alpha.
        c.a *= 0.35f + 0.65f * noise(x * 53 + y, salt_ + 3);
        Vec2 m = at(u, v);
        // A radius of at least one pixel keeps far lamps from vanishing.
        p_.circleScreen(m, std::max(1.0f, s * cam_.ppu), c);
      }
  }

  // One bay of a hall: a pillar with a lit strip, an arch over to the next pillar, and a sign in the
  // arch that glows on and off with the time.
  void hallBay(int64_t i) {
    float u0 = static_cast<float>(i) * l_.spacing, w = l_.spacing * 0.16f, b = l_.base, h = l_.height;
    rect(u0, b, u0 + w, b + h, l_.color);
    float span = l_.spacing - w, top = b + h, rise = std::min(span * 0.35f, h * 0.3f);
    constexpr int kSteps = 8;
    // Builds the arch from eight pieces under a flat top. The lower edge is half an ellipse: it
    // leaves the pillar at top - rise, reaches `top` at mid-span, where the angle is a quarter
    // turn, and comes down again at the next pillar.
    for (int k = 0; k < kSteps; ++k) {
      float a0 = kPi * static_cast<float>(k) / kSteps, a1 = kPi * static_cast<float>(k + 1) / kSteps;
      float x0 = u0 + w + span * 0.5f * (1 - std::cos(a0)), x1 = u0 + w + span * 0.5f * (1 - std::cos(a1));
      float y0 = top - rise + rise * std::sin(a0), y1 = top - rise + rise * std::sin(a1);
      poly({{x0, y0 - w * 0.5f}, {x1, y1 - w * 0.5f}, {x1, top + w * 0.6f}, {x0, top + w * 0.6f}}, l_.color);
    }
    if (l_.detail.a <= 0) return;
    float strip = w * 0.22f;
    rect(u0 + (w - strip) * 0.5f, b, u0 + (w + strip) * 0.5f, b + h - w * 0.3f, l_.detail);
    Color sign = l_.detail;
    // Swings between 0.45 and 1 of the detail's alpha; the bay index shifts the phase so that
    // neighbouring signs do not pulse together.
    sign.a *= 0.45f + 0.55f * (0.5f + 0.5f * std::sin(time_ * 2.3f + static_cast<float>(i) * 1.7f));
    float cx = u0 + w + span * 0.5f, sy = top - rise - h * 0.1f, sw = span * 0.14f, sh = h * 0.025f;
    rect(cx - sw, sy - sh, cx + sw, sy + sh, sign);
  }

  PaintShapes& p_;
  const ThemeLayer& l_;
  // Bound to a temporary in paintBackdrop that lasts until the end of that full expression, so a
  // painter must not be kept beyond it.
  const LayerCamera& cam_;
  uint32_t salt_;
  float time_;
};

// Scroll 0 leaves the layer fixed at the start position and scroll 1 follows the view fully. At
// 0.25, a half height of 22 becomes 16, so a screen 640 high shows 20 pixels per unit, and moving
// the view 40 from its start moves the layer's camera 10. The lower limit on `half` keeps the
// divisor above zero.
LayerCamera layerCamera(const ThemeLayer& layer, const LevelView& view) {
  float half = kLayerHalfHeight + (view.halfHeight - kLayerHalfHeight) * layer.scroll;
  return {view.screen.h / (2 * std::max(half, 0.5f)), view.start.x + (view.centre.x - view.start.x) * layer.scroll,
          (view.centre.y - view.start.y) * layer.scroll, view.screen};
}

}  // namespace

void paintBackdrop(DrawList& list, const LevelTheme& theme, const LevelView& view, const TerrainArt* art,
                   const std::vector<SDL_Rect>& hidden) {
  // Back to front: the sky, then each layer; each shape is cut to what the shapes after it and the
  // terrain drawn next hide.
  CoveredPolygons shapes;
  PaintShapes paint(shapes, view);
  const SDL_FRect& s = view.screen;
  paint.gradientScreen({s.x, s.y}, {s.x + s.w, s.y + s.h}, theme.skyTop, theme.skyBottom);
  // The layer's position in the theme is also its salt, so two layers of one kind differ, and
  // reordering the layers changes their shapes.
  for (size_t i = 0; i < theme.layers.size(); ++i)
    LayerPainter(paint, theme.layers[i], layerCamera(theme.layers[i], view), static_cast<uint32_t>(i) + 1,
                 view.time)
        .paint();
  ScreenCover front(s);
  for (const SDL_Rect& r : hidden) front.hideRect(r);
  if (art) hideBehindTerrain(front, *art, view);
  // Until here the shapes were only collected; drawing waits for the hidden rectangles and the
  // terrain to be entered in `front`.
  shapes.draw(list, front);
}

}  // namespace tumble
