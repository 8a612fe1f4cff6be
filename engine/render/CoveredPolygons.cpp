#include "engine/render/CoveredPolygons.h"

#include <algorithm>

#include "engine/render/DrawList.h"

namespace tumble {

namespace {

// Every turn along the outline goes the same way (straight runs aside).
bool convex(const SDL_Vertex* v, int n) {
  int sign = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_FPoint a = v[i].position, b = v[(i + 1) % n].position, c = v[(i + 2) % n].position;
    float turn = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    int s = turn > 0 ? 1 : turn < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

}  // namespace

void CoveredPolygons::add(const SDL_Vertex* v, int n, bool opaque) {
  if (n < 3) return;
  n = std::min(n, 64);
  polygons_.push_back({vertices_.size(), n, opaque, false, convex(v, n)});
  vertices_.insert(vertices_.end(), v, v + n);
}

void CoveredPolygons::addCover(const std::vector<Vec2>& points) {
  if (points.size() < 2) return;
  polygons_.push_back({vertices_.size(), static_cast<int>(points.size()), true, true});
  for (Vec2 p : points) vertices_.push_back({{p.x, p.y}, {0, 0, 0, 0}, {0, 0}});
}

void CoveredPolygons::draw(DrawList& list, const ScreenCover& front) const {
  // From the last polygon back, what the ones after each hide; a new cover is kept only where an
  // opaque polygon hid more (a small shape hides no whole column and shares the cover before it).
  std::vector<ScreenCover> covers{front};
  std::vector<size_t> coverOf(polygons_.size());
  for (size_t i = polygons_.size(); i-- > 0;) {
    const Polygon& p = polygons_[i];
    coverOf[i] = covers.size() - 1;
    if (!p.opaque || !p.convex) continue;
    ScreenCover more = covers.back();
    if (p.line) {
      std::vector<Vec2> points;
      for (int j = 0; j < p.count; ++j)
        points.push_back({vertices_[p.first + j].position.x, vertices_[p.first + j].position.y});
      more.hideUnder(points);
      covers.push_back(std::move(more));
    } else if (more.hidePolygon(&vertices_[p.first], p.count)) {
      covers.push_back(std::move(more));
    }
  }
  for (size_t i = 0; i < polygons_.size(); ++i) {
    const Polygon& p = polygons_[i];
    if (p.line) continue;
    list.setOpaque(p.opaque);
    if (p.opaque && p.convex) {
      covers[coverOf[i]].addPolygon(list, nullptr, &vertices_[p.first], p.count);
      continue;
    }
    int idx[3 * 64], k = 0;
    for (int j = 1; j + 1 < p.count; ++j) {
      idx[k++] = 0;
      idx[k++] = j;
      idx[k++] = j + 1;
    }
    list.triangles(nullptr, &vertices_[p.first], p.count, idx, k);
  }
  list.setOpaque(false);
}

}  // namespace tumble
