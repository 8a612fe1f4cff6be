#include "game/levels/LevelPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/SdlHandles.h"
#include "game/levels/HazardSupports.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/LevelTheme.h"
#include "game/levels/PaintShapes.h"
#include "game/levels/TerrainArt.h"

namespace tumble {

namespace {

constexpr float kTopBand = 0.4f;      // world units of lit edge on what faces up
constexpr float kUnderBand = 0.35f;   // and of shade on what faces down
constexpr float kSeamPixels = 0.75f;  // pieces reach this far past their edges, so neighbours meet

// Holds for a counter-clockwise outline: the edge from (0, 0) to (4, 0), a bottom edge, gives (0,
// -1), pointing down and out. A clockwise outline would turn the result inwards.
Vec2 outwardNormal(Vec2 a, Vec2 b) { return Vec2{b.y - a.y, a.x - b.x}.normalized(); }

constexpr float kBandSpacing = 2.4f, kBandHeight = 0.5f;  // the theme's bands across the ground

/// The part of a convex polygon between the heights `y0` and `y1` (empty: none).
std::vector<Vec2> clipToBand(const std::vector<Vec2>& poly, float y0, float y1) {
  auto clip = [](const std::vector<Vec2>& in, float y, bool keepAbove) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < in.size(); ++i) {
      Vec2 a = in[i], b = in[(i + 1) % in.size()];
      bool ina = keepAbove ? a.y >= y : a.y <= y, inb = keepAbove ? b.y >= y : b.y <= y;
      if (ina) out.push_back(a);
      if (ina != inb) out.push_back(a + (b - a) * ((y - a.y) / (b.y - a.y)));
    }
    return out;
  };
  std::vector<Vec2> r = clip(poly, y0, true);
  if (r.size() >= 3) r = clip(r, y1, false);
  return r.size() >= 3 ? r : std::vector<Vec2>{};
}

/// The theme's bands across a part of the ground's body, at heights fixed in the world.
void paintBands(PaintShapes& paint, const std::vector<Vec2>& body, const LevelTheme& theme, const LevelView& view) {
  if (theme.groundBands.a <= 0) return;
  float top = body[0].y, bottom = body[0].y;
  for (Vec2 v : body) {
    top = std::max(top, v.y);
    bottom = std::min(bottom, v.y);
  }
  top = std::min(top, view.worldMax().y);
  bottom = std::max(bottom, view.worldMin().y - kBandSpacing);
  for (float y = std::floor(bottom / kBandSpacing) * kBandSpacing; y < top; y += kBandSpacing) {
    std::vector<Vec2> band = clipToBand(body, y, y + kBandHeight);
    if (!band.empty()) paint.polygonWorld(band, theme.groundBands);
  }
}

// A band along the edge from a to b, `depth` world units inwards (the outline is counter-clockwise).
void edgeBand(PaintShapes& paint, Vec2 a, Vec2 b, float depth, const Color& c) {
  Vec2 in = outwardNormal(a, b) * -depth;
  paint.polygonWorld({a, b, b + in, a + in}, c);
}

// The lit top of plain ground: grass (or snow, or a stripe) with a thin shine along its very edge.
// Both reach `grow` past the edge, as the body does, so no body colour shows beyond them.
void paintTopEdge(PaintShapes& paint, Vec2 a, Vec2 b, const LevelTheme& theme, float px, float grow) {
  Vec2 out = outwardNormal(a, b) * grow, along = (b - a).normalized() * grow;
  Vec2 a2 = a + out - along, b2 = b + out + along;
  edgeBand(paint, a2, b2, std::max(kTopBand, 3 * px) + grow, theme.groundTop);
  edgeBand(paint, a2, b2, std::max(0.08f, px) + grow, Color::lerp(theme.groundTop, Color::white(), 0.35f));
}

// Closes the lit edges where two top edges meet at a corner, with a mitred patch of each band.
void paintJoin(PaintShapes& paint, const TerrainArt::Piece::Join& j, const LevelTheme& theme, float px, float grow) {
  Vec2 mid = (j.inA + j.inB).normalized();
  float c = std::max(Vec2::dot(mid, j.inA), 0.5f);
  auto patch = [&](float depth, const Color& colour) {
    Vec2 at = j.at - mid * grow;
    depth += grow;
    paint.polygonWorld({at, at + j.inA * depth, at + mid * (depth / c), at + j.inB * depth}, colour);
  };
  patch(std::max(kTopBand, 3 * px), theme.groundTop);
  patch(std::max(0.08f, px), Color::lerp(theme.groundTop, Color::white(), 0.35f));
}

// A conveyor's belt along its top: dark rubber with arrowheads that run at the belt's speed, the
// way it carries, and a roller at each end.
void paintBelt(PaintShapes& paint, Vec2 a, Vec2 b, float speed, float time, float px, float grow) {
  const Color rubber = Color::fromHex("#26282c"), mark = Color::fromHex("#c3c8d0"), roller = Color::fromHex("#8d939c"),
              hub = Color::fromHex("#3b3f45");
  const float depth = std::max(0.7f, 5 * px);
  Vec2 out = outwardNormal(a, b) * grow;
  edgeBand(paint, a + out, b + out, depth + grow, rubber);
  // The outline runs right to left along a top; the belt's +x runs left to right.
  Vec2 left = a.x < b.x ? a : b, right = a.x < b.x ? b : a;
  Vec2 dir = (right - left).normalized(), in = outwardNormal(a, b) * -1;
  float length = (right - left).length(), gap = 1.6f, w = std::max(0.45f, 3 * px);
  float shift = std::fmod(time * speed, gap);
  if (shift < 0) shift += gap;
  Vec2 ahead = speed < 0 ? dir * -1 : dir;
  for (float s = shift + depth * 0.5f; s < length - depth * 0.5f - w; s += gap) {
    Vec2 p = left + dir * s + (speed < 0 ? dir * w : Vec2{});
    paint.polygonWorld({p + in * (depth * 0.2f), p + ahead * w + in * (depth * 0.5f), p + in * (depth * 0.8f)}, mark);
  }
  for (Vec2 end : {left, right}) {
    Vec2 c = paint.view().toScreen(end + in * (depth * 0.5f));
    float r = depth * 0.55f * paint.view().pixelsPerUnit();
    paint.circleScreen(c, r, roller);
    paint.circleScreen(c, r * 0.4f, hub);
  }
}

// Lava along a top: a bright crust edge, a glow over it and bubbles that swell and burst, made the
// same every time from their place and the time.
void paintLavaTop(PaintShapes& paint, Vec2 a, Vec2 b, float time, float px, float grow) {
  const Color glow = Color::fromHex("#ff8a2a40"), hot = Color::fromHex("#ff6a10"), bright = Color::fromHex("#ffd04a");
  Vec2 out = outwardNormal(a, b);
  edgeBand(paint, a + out * 0.9f, b + out * 0.9f, 0.9f, glow);
  edgeBand(paint, a + out * grow, b + out * grow, std::max(0.7f, 4 * px) + grow, hot);
  edgeBand(paint, a + out * grow, b + out * grow, std::max(0.14f, 1.5f * px) + grow, bright);
  Vec2 left = a.x < b.x ? a : b, right = a.x < b.x ? b : a;
  Vec2 dir = (right - left).normalized();
  float length = (right - left).length();
  for (int i = 0; i * 1.7f < length; ++i) {
    // Each bubble has its own period and phase; it grows over its period and is gone at the end.
    float period = 1.1f + 0.35f * static_cast<float>((i * 7) % 5), phase = std::fmod(time / period + 0.37f * i, 1.0f);
    Vec2 at = left + dir * (static_cast<float>(i) * 1.7f + 0.6f) + out * (0.1f + 0.25f * phase);
    float r = (0.12f + 0.3f * phase) * paint.view().pixelsPerUnit();
    if (r >= 0.5f) paint.circleScreen(paint.view().toScreen(at), r, phase < 0.85f ? hot : bright);
  }
}

/// The top of the piece through the view, left to right: what a solid piece hides under it.
std::vector<Vec2> topLine(const TerrainArt::Piece& p, const LevelView& view) {
  std::vector<float> xs;
  for (Vec2 v : p.outline) xs.push_back(v.x);
  std::sort(xs.begin(), xs.end());
  std::vector<Vec2> line;
  for (float x : xs) {
    float up = 0, down = 0;
    if (surfaceAt(p.outline, x, up, down) && (line.empty() || view.toScreen({x, up}).x > line.back().x))
      line.push_back(view.toScreen({x, up}));
  }
  return line;
}

void paintPiece(PaintShapes& paint, const TerrainArt::Piece& p, const LevelTheme& theme, const LevelView& view,
                float bottom) {
  const auto& o = p.outline;
  float grow = kSeamPixels / view.pixelsPerUnit();
  const Color body = p.surface == TerrainSurface::Lava ? Color::fromHex("#4a1608") : theme.ground;
  // Under the top of a solid piece its shapes fill everything down out of the view (not where it
  // is cut against the next piece: the next one fills there).
  if (p.solid && body.a >= 1 && std::none_of(p.inside.begin(), p.inside.end(), [](bool in) { return in; }))
    paint.hideUnderScreen(topLine(p, view));
  if (p.solid)
    for (size_t i = 0; i < o.size(); ++i) {
      // A cut against the next piece fills nothing: its own fill would cover the next one's edge.
      if (i < p.inside.size() && p.inside[i]) continue;
      Vec2 a = o[i], b = o[(i + 1) % o.size()];
      if (outwardNormal(a, b).y >= -0.01f) continue;
      Vec2 l = a.x < b.x ? a : b, r = a.x < b.x ? b : a;
      l.x -= grow;
      r.x += grow;
      paint.polygonWorld({l, r, {r.x, bottom}, {l.x, bottom}}, body);
      if (p.surface == TerrainSurface::Plain) paintBands(paint, {l, r, {r.x, bottom}, {l.x, bottom}}, theme, view);
    }
  Vec2 mid{};
  for (Vec2 v : o) mid += v;
  mid = mid / static_cast<float>(o.size());
  std::vector<Vec2> grown;
  for (Vec2 v : o) grown.push_back(v + (v - mid).normalized() * grow);
  paint.polygonWorld(grown, body);
  if (p.surface == TerrainSurface::Plain) paintBands(paint, grown, theme, view);
  float px = 1 / view.pixelsPerUnit();
  for (size_t i = 0; i < o.size(); ++i) {
    if (i < p.inside.size() && p.inside[i]) continue;
    Vec2 a = o[i], b = o[(i + 1) % o.size()];
    float ny = outwardNormal(a, b).y;
    if (ny > TerrainArt::kFacing) {
      if (p.surface == TerrainSurface::Conveyor)
        paintBelt(paint, a, b, p.speed, view.time, px, grow);
      else if (p.surface == TerrainSurface::Lava)
        paintLavaTop(paint, a, b, view.time, px, grow);
      else
        paintTopEdge(paint, a, b, theme, px, grow);
    } else if (ny < -TerrainArt::kFacing && !p.solid) {
      edgeBand(paint, a, b, std::max(kUnderBand, 2 * px), theme.groundUnder);
    }
  }
  if (p.surface == TerrainSurface::Plain)
    for (const TerrainArt::Piece::Join& j : p.joins) paintJoin(paint, j, theme, px, grow);
}

void paintPost(PaintShapes& paint, const TerrainArt::Post& post, const LevelTheme& theme, float bottom) {
  // A post may have no finite bottom; cutting it at the given bottom keeps the rectangle finite.
  float foot = std::max(post.bottom, bottom);
  float h = post.width * 0.5f;
  Color edge = Color::lerp(theme.support, Color::black(), 0.35f);
  paint.rectWorld({post.top.x - h, foot}, {post.top.x + h, post.top.y}, theme.support);
  // A darker strip on the right side gives the flat post some roundness.
  paint.rectWorld({post.top.x + h * 0.45f, foot}, {post.top.x + h, post.top.y}, edge);
  // Brackets where it meets the piece and the ground.
  paint.rectWorld({post.top.x - h * 1.8f, post.top.y - post.width * 0.5f}, {post.top.x + h * 1.8f, post.top.y}, edge);
  // The foot bracket needs a real end to sit on, so an endless post gets none.
  if (std::isfinite(post.bottom))
    paint.rectWorld({post.top.x - h * 1.8f, post.bottom}, {post.top.x + h * 1.8f, post.bottom + post.width * 0.5f},
                    edge);
}

/// A hanging chain from `from` up to `to` (clipped to the view's top): links a third of a unit long,
/// each other one seen edge-on.
void paintChain(PaintShapes& paint, Vec2 from, float to, float width, float viewTop) {
  const Color steel = Color::fromHex("#9aa3ae"), dark = Color::fromHex("#3d444e");
  const float link = width * 1.4f, top = std::min(to, viewTop + link);
  const float half = width * 0.5f, bar = std::max(width * 0.22f, 0.04f);
  int i = 0;
  for (float y = from.y; y < top; y += link * 0.8f, ++i) {
    Vec2 lo{from.x - half, y}, hi{from.x + half, y + link};
    if (i % 2 == 0) {
      // A ring seen face-on: its two sides and its two ends.
      paint.rectWorld(lo, {lo.x + bar, hi.y}, steel);
      paint.rectWorld({hi.x - bar, lo.y}, hi, dark);
      paint.rectWorld(lo, {hi.x, lo.y + bar}, steel);
      paint.rectWorld({lo.x, hi.y - bar}, hi, steel);
    } else {
      paint.rectWorld({from.x - bar * 0.7f, lo.y}, {from.x + bar * 0.7f, hi.y}, steel);
    }
  }
  // The hook into what it hangs from.
  if (std::isfinite(to) && to <= viewTop + link) paint.rectWorld({from.x - width, to - bar * 1.5f}, {from.x + width, to}, dark);
}

}  // namespace

void paintSupports(DrawList& list, const std::vector<HazardSupport>& supports, const LevelTheme& theme,
                   const LevelView& view) {
  PaintShapes paint(list, view);
  Vec2 lo = view.worldMin(), hi = view.worldMax();
  for (const HazardSupport& s : supports) {
    if (s.at.x + s.width < lo.x || s.at.x - s.width > hi.x) continue;
    if (s.chain) {
      if (s.end < lo.y || s.at.y > hi.y) continue;
      paintChain(paint, s.at, s.end, s.width, hi.y);
    } else {
      if (s.at.y < lo.y || s.end > hi.y) continue;
      paintPost(paint, {s.at, s.end, s.width}, theme, lo.y - 1);
    }
  }
}

// World y grows upwards and screen y downwards, hence the minus: a point one unit above the centre
// lands k pixels higher on the screen.
Vec2 LevelView::toScreen(Vec2 world) const {
  float k = pixelsPerUnit();
  return {screen.x + screen.w * 0.5f + (world.x - centre.x) * k, screen.y + screen.h * 0.5f - (world.y - centre.y) * k};
}

// The height comes straight from halfHeight, while the width follows from the screen's width at
// the same scale.
Vec2 LevelView::worldMin() const {
  float k = pixelsPerUnit();
  return {centre.x - screen.w * 0.5f / k, centre.y - halfHeight};
}

Vec2 LevelView::worldMax() const {
  float k = pixelsPerUnit();
  return {centre.x + screen.w * 0.5f / k, centre.y + halfHeight};
}

namespace {

bool pieceInView(const TerrainArt::Piece& p, Vec2 lo, Vec2 hi) {
  return !(p.right < lo.x || p.left > hi.x || p.bottom > hi.y || (p.top < lo.y && !p.solid));
}

/// The top of the ground at the middle of each column of pixels of a view, where a solid piece
/// (ground that reaches down out of the view) stands under it; infinity where none does.
class GroundColumns {
 public:
  explicit GroundColumns(const LevelView& view)
      : view_(view), first_(static_cast<int>(std::floor(view.screen.x))),
        top_(static_cast<size_t>(std::max(0, static_cast<int>(std::ceil(view.screen.x + view.screen.w)) - first_)),
             std::numeric_limits<float>::infinity()) {}

  void add(const TerrainArt::Piece& p) {
    const int columns = static_cast<int>(top_.size());
    const SDL_FRect& s = view_.screen;
    const float k = view_.pixelsPerUnit();
    int c0 = std::max(0, static_cast<int>(std::floor(view_.toScreen({p.left, 0}).x)) - first_);
    int c1 = std::min(columns - 1, static_cast<int>(std::ceil(view_.toScreen({p.right, 0}).x)) - first_);
    for (int c = c0; c <= c1; ++c) {
      float x = view_.centre.x + (static_cast<float>(first_ + c) + 0.5f - s.x - s.w * 0.5f) / k;
      float up = 0, down = 0;
      if (!surfaceAt(p.outline, x, up, down)) continue;
      float& t = top_[static_cast<size_t>(c)];
      t = std::min(t, view_.toScreen({x, up}).y);
    }
    changed_ = true;
  }

  void hideOn(ScreenCover& cover) {
    if (changed_) {
      line_.clear();
      for (size_t c = 0; c < top_.size(); ++c) {
        line_.push_back({static_cast<float>(first_) + static_cast<float>(c), top_[c]});
        line_.push_back({static_cast<float>(first_) + static_cast<float>(c + 1), top_[c]});
      }
      changed_ = false;
    }
    if (!line_.empty()) cover.hideUnder(line_);
  }

 private:
  const LevelView& view_;
  int first_;
  std::vector<float> top_;
  std::vector<Vec2> line_;
  bool changed_ = false;
};

/// Marks what a floating piece's body hides (its outline, through the view).
void hideOutline(ScreenCover& cover, const TerrainArt::Piece& p, const LevelView& view) {
  SDL_Vertex v[64];
  int n = static_cast<int>(std::min<size_t>(p.outline.size(), 64));
  for (int i = 0; i < n; ++i) {
    Vec2 s = view.toScreen(p.outline[static_cast<size_t>(i)]);
    v[i] = {{s.x, s.y}, {0, 0, 0, 255}, {0, 0}};
  }
  cover.hidePolygon(v, n);
}

}  // namespace

void paintTerrain(DrawList& list, const TerrainArt& art, const LevelTheme& theme, const LevelView& view,
                  const std::vector<SDL_Rect>& hidden) {
  // Posts first, then the pieces from the lowest top up, each shape cut to what those after it hide.
  CoveredPolygons shapes;
  PaintShapes paint(shapes, view);
  Vec2 lo = view.worldMin(), hi = view.worldMax();
  float bottom = lo.y - 1;
  for (const TerrainArt::Post& post : art.posts) {
    float half = post.width * 1.8f;
    if (post.top.x + half < lo.x || post.top.x - half > hi.x || post.top.y < lo.y || post.bottom > hi.y) continue;
    paintPost(paint, post, theme, bottom);
  }
  for (const TerrainArt::Piece& p : art.pieces)
    if (pieceInView(p, lo, hi)) paintPiece(paint, p, theme, view, bottom);
  ScreenCover front(view.screen);
  for (const SDL_Rect& r : hidden) front.hideRect(r);
  shapes.draw(list, front);
}

void hideBehindTerrain(ScreenCover& cover, const TerrainArt& art, const LevelView& view) {
  Vec2 lo = view.worldMin(), hi = view.worldMax();
  GroundColumns ground(view);
  for (const TerrainArt::Piece& p : art.pieces) {
    if (!pieceInView(p, lo, hi)) continue;
    if (p.solid)
      ground.add(p);
    else
      hideOutline(cover, p, view);
  }
  ground.hideOn(cover);
}

void paintLevelPicture(DrawList& list, const LevelDefinition& level, const TerrainArt& art, SDL_FRect screen) {
  if (screen.w < 1 || screen.h < 1) return;
  // The start and some eighty units of what follows it, the start in the upper half.
  LevelView view;
  view.screen = screen;
  view.start = level.vehicleSpawn;
  float width = 90;
  view.halfHeight = width * screen.h / screen.w * 0.5f;
  view.centre = {level.vehicleSpawn.x + width * 0.36f, level.vehicleSpawn.y - view.halfHeight * 0.3f};
  std::optional<SDL_Rect> before = list.clip();
  SDL_Rect r{static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)),
             static_cast<int>(std::ceil(screen.w)), static_cast<int>(std::ceil(screen.h))};
  SDL_Rect inside = r;
  if (before && !SDL_IntersectRect(&*before, &r, &inside)) return;
  list.setClip(inside);
  paintBackdrop(list, level.theme, view, &art);
  paintTerrain(list, art, level.theme, view);
  list.setClip(before);
}

bool paintLevelImage(Image& target, const std::string& levelTemplate, Vec2 worldMin, Vec2 worldMax) {
  if (target.empty() || worldMax.x <= worldMin.x || worldMax.y <= worldMin.y) return false;
  Resources& res = Engine::current().resources();
  auto level = res.get<const LevelDefinition>(levelTemplate, true);
  auto art = res.get<const TerrainArt>(levelTemplate, true);
  if (!level || !art) return false;
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, target.width, target.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    logLine(std::string("level picture: cannot make a drawing surface: ") + SDL_GetError());
    return false;
  }
  RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    logLine(std::string("level picture: cannot draw off screen: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  LevelView view;
  view.screen = {0, 0, static_cast<float>(target.width), static_cast<float>(target.height)};
  view.halfHeight = (worldMax.y - worldMin.y) * 0.5f;
  view.centre = (worldMin + worldMax) * 0.5f;
  view.start = level->vehicleSpawn;
  DrawList list(renderer.get());
  paintBackdrop(list, level->theme, view, art.get());
  paintSupports(list, hazardSupports(*art, level->hazards), level->theme, view);
  paintTerrain(list, *art, level->theme, view);
  list.flush();
  SDL_RenderPresent(renderer.get());
  // RGBA32 keeps R, G, B, A bytes in memory, as Image does.
  for (int y = 0; y < target.height; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    std::copy(row, row + static_cast<size_t>(target.width) * 4, target.pixel(0, y));
  }
  for (int y = 0; y < target.height; ++y)
    for (int x = 0; x < target.width; ++x) target.pixel(x, y)[3] = 255;
  return true;
}

}  // namespace tumble
