#include "game/levels/TerrainArt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ConvexHull.h"
#include "game/levels/LevelTemplates.h"

namespace tumble {

namespace {

constexpr float kGap = 0.5f;  // closer than this, a piece sits on the one below

std::vector<Vec2> outlineOf(const TerrainPiece& t) {
  if (!t.isBox) return math::convexHull(t.points);  // the collider takes the hull too
  float a = t.angle * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  std::vector<Vec2> pts;
  for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
    Vec2 l{k.x * t.size.x * 0.5f, k.y * t.size.y * 0.5f};
    pts.push_back(t.center + Vec2{l.x * c - l.y * s, l.x * s + l.y * c});
  }
  return math::convexHull(pts);
}

// The highest ground surface below `y` at `x`, other than the pieces of `entry`.
float groundBelow(const std::vector<TerrainArt::Piece>& pieces, const std::vector<size_t>& entries, size_t entry,
                  float x, float y) {
  // Minus infinity survives when nothing qualifies; buildTerrainArt reads it as a solid piece, or
  // as a post with no ground under it.
  float best = -std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (entries[i] == entry) continue;
    float top = 0, bottom = 0;
    if (surfaceAt(pieces[i].outline, x, top, bottom) && top < y && top > best) best = top;
  }
  return best;
}

Vec2 inwardNormal(Vec2 a, Vec2 b) { return Vec2{a.y - b.y, b.x - a.x}.normalized(); }

// Every corner where two lit top edges meet, one running off to each side of it: on one piece
// (a crest of its outline) or on two pieces laid end to end (a ramp into the next). The join goes
// with the piece drawn later, so the earlier one's body cannot cover it.
constexpr float kSame = 0.02f;  // points closer than this are one

// Marks the edges that lie against an edge of another piece, end to end.
void markInsideEdges(TerrainArt& art) {
  for (TerrainArt::Piece& p : art.pieces) p.inside.assign(p.outline.size(), false);
  auto close = [](Vec2 a, Vec2 b) { return (a - b).length() <= kSame; };
  for (size_t i = 0; i < art.pieces.size(); ++i)
    for (size_t j = i + 1; j < art.pieces.size(); ++j) {
      TerrainArt::Piece &p = art.pieces[i], &q = art.pieces[j];
      if (p.left > q.right + kSame || q.left > p.right + kSame || p.bottom > q.top + kSame || q.bottom > p.top + kSame)
        continue;
      for (size_t k = 0; k < p.outline.size(); ++k) {
        Vec2 a = p.outline[k], b = p.outline[(k + 1) % p.outline.size()];
        for (size_t m = 0; m < q.outline.size(); ++m) {
          Vec2 c = q.outline[m], d = q.outline[(m + 1) % q.outline.size()];
          if ((close(a, d) && close(b, c)) || (close(a, c) && close(b, d))) p.inside[k] = q.inside[m] = true;
        }
      }
    }
}

void addJoins(TerrainArt& art) {
  struct TopEdge {
    size_t piece;
    Vec2 a, b, in;
  };
  std::vector<TopEdge> edges;
  for (size_t i = 0; i < art.pieces.size(); ++i) {
    const auto& o = art.pieces[i].outline;
    for (size_t k = 0; k < o.size(); ++k) {
      if (art.pieces[i].inside[k]) continue;
      Vec2 a = o[k], b = o[(k + 1) % o.size()];
      Vec2 in = inwardNormal(a, b);
      if (-in.y > TerrainArt::kFacing) edges.push_back({i, a, b, in});
    }
  }
  for (size_t i = 0; i < edges.size(); ++i)
    for (size_t j = i + 1; j < edges.size(); ++j) {
      const TopEdge &e = edges[i], &f = edges[j];
      for (Vec2 p : {e.a, e.b})
        for (Vec2 q : {f.a, f.b}) {
          if ((p - q).length() > kSame) continue;
          // A belt or lava ends in its own way; only plain ground joins up.
          if (art.pieces[e.piece].surface != TerrainSurface::Plain || art.pieces[f.piece].surface != TerrainSurface::Plain)
            continue;
          Vec2 eFar = p == e.a ? e.b : e.a, fFar = q == f.a ? f.b : f.a;
          // One edge goes on to the left of the corner, the other to the right.
          if ((eFar.x - p.x) * (fFar.x - p.x) >= 0) continue;
          if (Vec2::dot(e.in, f.in) > 0.9999f) continue;  // one straight line: nothing to close
          art.pieces[std::max(e.piece, f.piece)].joins.push_back({p, e.in, f.in});
        }
    }
}

}  // namespace

std::optional<float> groundUnder(const TerrainArt& art, float x, float y) {
  std::optional<float> best;
  for (const TerrainArt::Piece& p : art.pieces) {
    if (x < p.left || x > p.right || p.bottom > y) continue;
    float top = 0, bottom = 0;
    if (surfaceAt(p.outline, x, top, bottom) && top <= y && (!best || top > *best)) best = top;
  }
  return best;
}

// Visits each edge that spans `x`, ends included, and keeps the highest and lowest crossing.
// Without a crossing it returns false and leaves `top` and `bottom` as they were.
bool surfaceAt(const std::vector<Vec2>& outline, float x, float& top, float& bottom) {
  bool any = false;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    Vec2 a = outline[j], b = outline[i];
    if ((x < std::min(a.x, b.x)) || (x > std::max(a.x, b.x))) continue;
    // A vertical edge would divide by zero here, so its upper end serves the top and its lower end
    // the bottom.
    float y = a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    float y2 = a.x == b.x ? std::min(a.y, b.y) : y;
    if (!any) {
      top = y;
      bottom = y2;
      any = true;
    } else {
      top = std::max(top, y);
      bottom = std::min(bottom, y2);
    }
  }
  return any;
}

TerrainArt buildTerrainArt(const std::vector<TerrainPiece>& terrain) {
  TerrainArt art;
  std::vector<size_t> entries;
  for (const TerrainPiece& t : terrain) {
    TerrainArt::Piece p;
    p.outline = outlineOf(t);
    if (p.outline.size() < 3) continue;
    p.top = p.bottom = p.outline[0].y;
    p.left = p.right = p.outline[0].x;
    for (Vec2 v : p.outline) {
      p.top = std::max(p.top, v.y);
      p.bottom = std::min(p.bottom, v.y);
      p.left = std::min(p.left, v.x);
      p.right = std::max(p.right, v.x);
    }
    p.surface = t.surface;
    p.speed = t.speed;
    art.pieces.push_back(std::move(p));
    entries.push_back(t.entry);
  }
  if (art.pieces.empty()) return art;
  art.min = {art.pieces[0].left, art.pieces[0].bottom};
  art.max = {art.pieces[0].right, art.pieces[0].top};
  for (size_t i = 0; i < art.pieces.size(); ++i) {
    TerrainArt::Piece& p = art.pieces[i];
    art.min = {std::min(art.min.x, p.left), std::min(art.min.y, p.bottom)};
    art.max = {std::max(art.max.x, p.right), std::max(art.max.y, p.top)};
    // A piece floats when other ground lies clearly below its underside.
    float mid = (p.left + p.right) * 0.5f, top = 0, under = 0;
    surfaceAt(p.outline, mid, top, under);
    float below = groundBelow(art.pieces, entries, entries[i], mid, under - kGap);
    p.solid = !std::isfinite(below);
    if (p.solid) continue;
    float width = p.right - p.left;
    std::vector<float> xs = width < 4 ? std::vector<float>{mid}
                                      : std::vector<float>{p.left + width * 0.15f, p.right - width * 0.15f};
    for (float x : xs) {
      if (!surfaceAt(p.outline, x, top, under)) continue;
      art.posts.push_back({{x, under}, groundBelow(art.pieces, entries, entries[i], x, under - kGap / 2),
                           std::clamp(width * 0.06f, 0.3f, 1.2f)});
    }
  }
  std::vector<size_t> order(art.pieces.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return art.pieces[a].top < art.pieces[b].top; });
  std::vector<TerrainArt::Piece> sorted;
  for (size_t i : order) sorted.push_back(std::move(art.pieces[i]));
  art.pieces = std::move(sorted);
  markInsideEdges(art);
  addJoins(art);
  return art;
}

}  // namespace tumble
