/*
 * Turns a piece's JSON into world outlines, a box and drag handles, and turns mouse input back
 * into new JSON. Picking, box selection and handles all start from shapeOf, so what is drawn and
 * what is grabbed agree. A drag takes a Handle made by handlesOf and hands it to draggedHandle,
 * whose meaning of role and index must match. The edit functions leave their input alone and
 * return a changed copy, so storing the result is up to the caller. The order of box corners,
 * bottom left first and then counter-clockwise, is shared by the outlines, the handles and the
 * corner drag.
 */
#include "game/editor/PieceGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tumble {

using nlohmann::json;

namespace {

// The least width, height, thickness or step width a drag can leave, so an edge pulled past its
// opposite stops here instead of turning the piece inside out.
constexpr float kMinSize = 0.1f;
/// How far a marker (a start, a placer) is picked around its point.
constexpr float kMarkerRadius = 1.2f;
/// The room between shown obstacles.
constexpr float kObstacleGap = 0.6f;

// Counter-clockwise for positive degrees with y up: (1, 0) turned by 90 becomes (0, 1).
Vec2 rotate(Vec2 v, float degrees) {
  float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// In degrees from -180 to 180, so differences of two results can jump by 360 where the direction
// crosses the negative x axis. Callers bring the angle back into range or unwind it.
float angleOf(Vec2 v) { return std::atan2(v.y, v.x) / kDeg2Rad; }

// Corners come out bottom left, bottom right, top right, top left in the box's own frame.
// handlesOf uses these positions as handle indices and kSigns in draggedCorner follows the same
// order, so change all of them together.
std::vector<Vec2> rectOutline(Vec2 center, Vec2 size, float angle) {
  Vec2 h = size * 0.5f;
  std::vector<Vec2> out;
  for (Vec2 c : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) out.push_back(center + rotate(c, angle));
  return out;
}

// The first vertex lies at angle 0, straight right of the centre. With 6 sides this gives a
// hexagon with points left and right, exactly two radii wide, as obstacleWidth counts it.
std::vector<Vec2> circleOutline(Vec2 center, float radius, int sides = 16) {
  std::vector<Vec2> out;
  for (int i = 0; i < sides; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    out.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return out;
}

bool insideConvex(const std::vector<Vec2>& poly, Vec2 p, float slack) {
  if (poly.size() < 3) return false;
  // Either winding: inside when p is on the same side of every edge (within the slack).
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    // The shoelace sum, twice the signed area: positive for counter-clockwise vertices. Only its
    // sign is used below.
    area += a.x * b.y - b.x * a.y;
  }
  float sign = area >= 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    Vec2 e = b - a;
    float len = e.length();
    // Repeated vertices give an edge without direction; skipping it avoids dividing by its length.
    if (len < 1e-6f) continue;
    // Divided by the edge's length, the cross product is the distance from the edge's line,
    // positive inside. That makes it comparable with the slack: a point 0.2 outside gives -0.2 and
    // passes with a slack of 0.3.
    float cross = (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / len * sign;
    if (cross < -slack) return false;
  }
  return true;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 e = b - a;
  // The nearest point's place along the segment, held between its ends. From (0, 0) to (10, 0),
  // the point (12, 0) gives 1.2, clamped to 1, so the distance is 2. A segment of no length counts
  // as its first end.
  float t = e.sqrLength() > 0 ? std::clamp(Vec2::dot(p - a, e) / e.sqrLength(), 0.0f, 1.0f) : 0.0f;
  return Vec2::distance(p, a + e * t);
}

/// How big a hazard is drawn and picked, by its type: a radius, or a box in its own frame.
struct HazardExtent {
  float radius = 0;  // > 0: a round hazard
  Vec2 size{1.6f, 1.6f};
  Vec2 offset;       // of the box's centre from `at`, in the hazard's frame
  float angle = 0;
  bool turns = false;
  bool sized = false;  // the box's size is the hazard's own (a corner handle changes it)
};

// Types not named here keep the default square of 1.6, unturned and centred on the hazard's point,
// so an unknown hazard can still be seen and picked.
HazardExtent hazardExtent(const json& h) {
  HazardExtent e;
  // Indexing a const JSON object by a missing key is undefined and reading a non-string as a
  // string throws, hence the tests first. A value that is no object gets an empty type and so
  // never reaches the reads of the branches below.
  std::string type = h.is_object() && h.contains("type") && h["type"].is_string() ? h["type"].get<std::string>() : "";
  if (type == "saw") e.radius = numberOf(h, "radius", 1.5f);
  else if (type == "bumper") e.radius = numberOf(h, "radius", 1.2f);
  else if (type == "bouncingBall") e.radius = numberOf(h, "radius", 0.9f);
  else if (type == "explosive") {
    float s = numberOf(h, "size", 1.4f);
    e.size = {s, s};
  } else if (type == "slowTime") {
    e.size = pointOf(h.value("size", json()), {4, 4});
    e.sized = true;
  } else if (type == "piston") {
    e.size = {numberOf(h, "width", 3), 1};
    e.angle = numberOf(h, "angle", 0);
    e.turns = true;
  } else if (type == "steam") {
    float height = numberOf(h, "height", 10);
    e.size = {numberOf(h, "width", 2.5f), height};
    // The box stands on the hazard's point instead of around it: a height of 10 puts its centre 5
    // up, so unturned it reaches from the point to 10 above it.
    e.offset = {0, height / 2};
    e.angle = numberOf(h, "angle", 0);
    e.turns = true;
  } else if (type == "arrowShower") {
    e.angle = numberOf(h, "angle", 180);
    e.turns = true;
  }
  return e;
}

// Call it once outlines, anchor and pickRadius are set, as it reads all three. A shape without
// outlines gets the square around its pick circle.
void boxAround(PieceShape& s) {
  s.min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  // The largest negative float is -max(); numeric_limits' min() is the smallest positive normal
  // one and would give wrong boxes left of or below zero.
  s.max = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  auto add = [&](Vec2 p) {
    s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y)};
    s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y)};
  };
  for (const auto& o : s.outlines)
    for (Vec2 p : o) add(p);
  if (s.outlines.empty()) {
    add(s.anchor - Vec2{s.pickRadius, s.pickRadius});
    add(s.anchor + Vec2{s.pickRadius, s.pickRadius});
  }
}

// Any kind but "block" counts as a hexagon, a missing kind included, the same choice shapeOf and
// handlesOf make.
float obstacleWidth(const json& o) {
  bool hexagon = !(o.is_object() && o.value("kind", std::string()) == "block");
  return hexagon ? 2 * numberOf(o, "radius", 1) : pointOf(o.value("size", json()), {1, 1}).x;
}

float obstacleHeight(const json& o) {
  bool hexagon = !(o.is_object() && o.value("kind", std::string()) == "block");
  return hexagon ? 2 * numberOf(o, "radius", 1) : pointOf(o.value("size", json()), {1, 1}).y;
}

struct Bounds {
  Vec2 min, max;
};

// Each bound is stored as a pair of low and high along one axis, not as a point. The ends are
// sorted here, so code using the result can rely on min not exceeding max.
Bounds boundsOf(const LevelDocument& doc) {
  Vec2 x = pointOf(doc.data().value("xBound", json()), {0, 10});
  Vec2 y = pointOf(doc.data().value("yBound", json()), {0, 5});
  return {{std::min(x.x, x.y), std::min(y.x, y.y)}, {std::max(x.x, x.y), std::max(y.x, y.y)}};
}

// Takes the JSON by value, so the caller's piece stays as it was and calls can be nested to set
// several keys.
json withPoint(json v, const char* key, Vec2 p) {
  v[key] = jsonPoint(p);
  return v;
}

json withNumber(json v, const char* key, double n) {
  v[key] = tidy(n);
  return v;
}

}  // namespace

Vec2 Snap::point(Vec2 p) const {
  // A step of zero or less would divide by zero or make no sense as a grid, so it counts as
  // snapping off.
  if (!on || grid <= 0) return p;
  return {std::round(p.x / grid) * grid, std::round(p.y / grid) * grid};
}

float Snap::degrees(float a) const {
  if (!on || angleStep <= 0) return a;
  // With a step of 15, 52 degrees becomes 45 and 53 becomes 60.
  return std::round(a / angleStep) * angleStep;
}

Vec2 obstacleSpot(const LevelDocument& doc, size_t group, size_t index) {
  Bounds b = boundsOf(doc);
  float third = (b.max.x - b.min.x) / 3;
  float x = b.min.x + third * static_cast<float>(group) + kObstacleGap;
  const json& groups = doc.data().value("obstacles", json::array());
  const json& list = group < groups.size() ? groups[group] : json::array();
  // Walks the row, adding the width of each obstacle before this one and a gap. With bounds from 0
  // to 30, group 1 starts at 10.6; after a hexagon of radius 1 the next left side is at 13.2, and
  // a second such hexagon is centred at 14.2.
  for (size_t i = 0; i < index && i < list.size(); ++i) x += obstacleWidth(list[i]) + kObstacleGap;
  // An index past the end yields the place for an obstacle with default measures, so asking for
  // the spot after the last one works.
  const json& o = index < list.size() ? list[index] : json::object();
  return {x + obstacleWidth(o) / 2, b.min.y + obstacleHeight(o) / 2};
}

size_t obstacleGroupAt(const LevelDocument& doc, float x) {
  Bounds b = boundsOf(doc);
  float third = (b.max.x - b.min.x) / 3;
  // Bounds without width have no thirds; the first group is given instead of dividing by zero.
  if (third <= 0) return 0;
  // Clamped because a point on the right edge, or outside the bounds, would give 3 or more, or a
  // negative number: with bounds from 0 to 30, x = 30 gives 3, held to 2.
  return static_cast<size_t>(std::clamp(std::floor((x - b.min.x) / third), 0.0f, 2.0f));
}

PieceShape shapeOf(const LevelDocument& doc, const PieceRef& ref) {
  PieceShape s;
  json v = doc.piece(ref);
  switch (doc.kind(ref)) {
    case PieceKind::Box:
    case PieceKind::Conveyor:
    case PieceKind::Lava: {
      Vec2 c = pointOf(v.value("center", json()));
      s.outlines.push_back(rectOutline(c, pointOf(v.value("size", json()), {1, 1}), numberOf(v, "angle", 0)));
      s.anchor = c;
      break;
    }
    case PieceKind::Ramp: {
      Vec2 from = pointOf(v.value("from", json())), to = pointOf(v.value("to", json()));
      float base = numberOf(v, "base", std::min(from.y, to.y) - 1);
      // The sloping top closes a quad over the flat base. Should the ends be the wrong way round
      // the winding flips, which insideConvex accepts.
      s.outlines.push_back({{from.x, base}, {to.x, base}, to, from});
      s.anchor = from;
      break;
    }
    case PieceKind::Polygon: {
      std::vector<Vec2> pts;
      if (v.is_array())
        for (const json& p : v) pts.push_back(pointOf(p));
      Vec2 sum;
      for (Vec2 p : pts) sum += p;
      // The plain average of the vertices, not the centre of area. draggedHandle works out the
      // same point for its rotation, so the knob and the turning agree. It must come before the
      // points are moved into the outline.
      s.anchor = pts.empty() ? Vec2{} : sum / static_cast<float>(pts.size());
      s.outlines.push_back(std::move(pts));
      break;
    }
    case PieceKind::Stairs: {
      Vec2 start = pointOf(v.value("start", json())), step = pointOf(v.value("step", json()), {1, 1});
      // The clamp also bounds how many outlines one piece can produce, whatever number the JSON
      // holds.
      int count = std::clamp(static_cast<int>(numberOf(v, "count", 1)), 1, 200);
      float base = numberOf(v, "base", start.y - 1);
      for (int i = 0; i < count; ++i) {
        // Each step is a full column from the base to its own top, so every outline is a rectangle
        // and stays convex even though the whole staircase is not.
        float top = start.y + step.y * static_cast<float>(i), x0 = start.x + step.x * static_cast<float>(i);
        s.outlines.push_back({{x0, base}, {x0 + step.x, base}, {x0 + step.x, top}, {x0, top}});
      }
      s.anchor = start;
      break;
    }
    case PieceKind::Arc: {
      Vec2 c = pointOf(v.value("center", json()));
      float r = numberOf(v, "radius", 5), t = numberOf(v, "thickness", 1);
      float from = numberOf(v, "from", 180), to = numberOf(v, "to", 360);
      int segments = std::clamp(static_cast<int>(numberOf(v, "segments", 12)), 1, 128);
      // Sorted so the segments run counter-clockwise from the lower angle to the higher.
      if (to < from) std::swap(from, to);
      for (int i = 0; i < segments; ++i) {
        float a0 = (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
        // The end of one segment is computed just as the start of the next, so neighbours share an
        // edge without a gap. Splitting the ring into quads is what lets a curved piece be tested
        // with insideConvex.
        float a1 = (from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments)) * kDeg2Rad;
        Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        s.outlines.push_back({c + d0 * r, c + d1 * r, c + d1 * (r + t), c + d0 * (r + t)});
      }
      s.anchor = c;
      break;
    }
    case PieceKind::Hazard: {
      Vec2 at = pointOf(v.value("at", json()));
      // A round hazard becomes a circle; any other becomes a box whose offset is turned with it.
      // Steam of height 10 turned by 90 degrees has its centre 5 to the left of its point and
      // still starts there.
      HazardExtent e = hazardExtent(v);
      if (e.radius > 0) s.outlines.push_back(circleOutline(at, e.radius));
      else s.outlines.push_back(rectOutline(at + rotate(e.offset, e.angle), e.size, e.angle));
      s.anchor = at;
      break;
    }
    case PieceKind::Obstacle: {
      Vec2 at = obstacleSpot(doc, ref.group, ref.index);
      bool hexagon = v.value("kind", std::string("hexagon")) != "block";
      if (hexagon) s.outlines.push_back(circleOutline(at, numberOf(v, "radius", 1), 6));
      else s.outlines.push_back(rectOutline(at, pointOf(v.value("size", json()), {1, 1}), 0));
      s.anchor = at;
      break;
    }
    case PieceKind::Placer:
    case PieceKind::VehicleStart:
    case PieceKind::DollStart:
      s.anchor = pointOf(v);
      // Markers get no outline at all. pieceAt tells them from other pieces by that, so giving one
      // an outline would change both how and when it is picked.
      s.pickRadius = kMarkerRadius;
      break;
    case PieceKind::Bounds: {
      Bounds b = boundsOf(doc);
      s.outlines.push_back({b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}});
      s.anchor = b.min;
      s.edgeOnly = true;
      break;
    }
  }
  // Last, because the box is derived from what the cases filled in.
  boxAround(s);
  return s;
}

// Shapes are built anew for each piece tested, so the result follows the document as it is now.
// Nothing is returned when neither pass finds a hit.
std::optional<PieceRef> pieceAt(const LevelDocument& doc, Vec2 p, float slack) {
  std::vector<PieceRef> all = doc.pieces();
  // Markers are drawn over everything and picked first; then the last drawn of the rest.
  for (int pass = 0; pass < 2; ++pass) {
    // Backwards, since later pieces are drawn over earlier ones.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      PieceShape s = shapeOf(doc, *it);
      bool marker = s.outlines.empty();
      if ((pass == 0) != marker) continue;
      if (marker) {
        if (Vec2::distance(p, s.anchor) <= s.pickRadius + slack) return *it;
        continue;
      }
      for (const auto& o : s.outlines) {
        if (s.edgeOnly) {
          for (size_t i = 0; i < o.size(); ++i)
            if (distanceToSegment(p, o[i], o[(i + 1) % o.size()]) <= slack) return *it;
        } else if (insideConvex(o, p, slack)) {
          return *it;
        }
      }
    }
  }
  return std::nullopt;
}

std::vector<PieceRef> piecesInside(const LevelDocument& doc, Vec2 a, Vec2 b) {
  // The two corners may come in any order, so a selection can be dragged in any direction.
  Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  std::vector<PieceRef> out;
  for (const PieceRef& ref : doc.pieces()) {
    PieceShape s = shapeOf(doc, ref);
    if (s.min.x >= lo.x && s.min.y >= lo.y && s.max.x <= hi.x && s.max.y <= hi.y) out.push_back(ref);
  }
  return out;
}

std::vector<Handle> handlesOf(const LevelDocument& doc, const PieceRef& ref, float reach) {
  std::vector<Handle> out;
  json v = doc.piece(ref);
  PieceShape s = shapeOf(doc, ref);
  switch (doc.kind(ref)) {
    case PieceKind::Box:
    case PieceKind::Conveyor:
    case PieceKind::Lava: {
      const auto& o = s.outlines.front();
      // The index is the corner's place in rectOutline's order, which draggedCorner looks up in
      // kSigns.
      for (int i = 0; i < 4; ++i) out.push_back({HandleRole::Corner, i, o[static_cast<size_t>(i)]});
      Vec2 size = pointOf(v.value("size", json()), {1, 1});
      // Above the top edge in the box's own frame, then turned with it, so the knob keeps to the
      // same side of the box at any angle.
      out.push_back({HandleRole::Rotate, 0, s.anchor + rotate({0, size.y / 2 + reach}, numberOf(v, "angle", 0))});
      break;
    }
    case PieceKind::Ramp: {
      Vec2 from = pointOf(v.value("from", json())), to = pointOf(v.value("to", json()));
      out.push_back({HandleRole::Point, 0, from});
      out.push_back({HandleRole::Point, 1, to});
      out.push_back({HandleRole::Base, 0, {(from.x + to.x) / 2, numberOf(v, "base", 0)}});
      break;
    }
    case PieceKind::Polygon: {
      const auto& o = s.outlines.front();
      for (size_t i = 0; i < o.size(); ++i) out.push_back({HandleRole::Vertex, static_cast<int>(i), o[i]});
      // A polygon stores no angle, only points, so its knob stays straight above the bounding box
      // instead of turning with the shape.
      out.push_back({HandleRole::Rotate, 0, {s.anchor.x, s.max.y + reach}});
      break;
    }
    case PieceKind::Stairs: {
      Vec2 start = pointOf(v.value("start", json())), step = pointOf(v.value("step", json()), {1, 1});
      float count = std::max(1.0f, numberOf(v, "count", 1));
      // The far end of the last tread: all the widths but one rise fewer, as the first step's top
      // is at the start itself. Four steps of (2, -1) from (0, 0) put it at (8, -3). draggedHandle
      // reverses this sum.
      out.push_back({HandleRole::Point, 1, start + Vec2{step.x * count, step.y * (count - 1)}});
      out.push_back({HandleRole::Base, 0, {start.x + step.x * count / 2, numberOf(v, "base", 0)}});
      break;
    }
    case PieceKind::Arc: {
      Vec2 c = pointOf(v.value("center", json()));
      float r = numberOf(v, "radius", 5), t = numberOf(v, "thickness", 1);
      float from = numberOf(v, "from", 180), to = numberOf(v, "to", 360), mid = (from + to) / 2;
      auto on = [&](float deg, float radius) { return c + rotate({radius, 0}, deg); };
      // The end handles sit halfway through the thickness; dragging them changes only the angles,
      // so the distance from the centre is ignored there.
      out.push_back({HandleRole::Point, 0, on(from, r + t / 2)});
      out.push_back({HandleRole::Point, 1, on(to, r + t / 2)});
      out.push_back({HandleRole::Radius, 0, on(mid, r)});
      out.push_back({HandleRole::Thickness, 0, on(mid, r + t)});
      break;
    }
    case PieceKind::Hazard: {
      HazardExtent e = hazardExtent(v);
      if (e.radius > 0) out.push_back({HandleRole::Radius, 0, s.anchor + Vec2{e.radius, 0}});
      else if (v.value("type", std::string()) == "explosive") out.push_back({HandleRole::Radius, 0, s.outlines.front()[2]});
      if (e.sized) out.push_back({HandleRole::Corner, 2, s.outlines.front()[2]});
      if (e.turns) out.push_back({HandleRole::Rotate, 0, s.anchor + rotate({0, e.offset.y * 2 + e.size.y / 2 + reach}, e.angle)});
      break;
    }
    case PieceKind::Obstacle: {
      bool hexagon = v.value("kind", std::string("hexagon")) != "block";
      if (hexagon) out.push_back({HandleRole::Radius, 0, s.anchor + Vec2{numberOf(v, "radius", 1), 0}});
      else out.push_back({HandleRole::Corner, 2, s.outlines.front()[2]});
      break;
    }
    case PieceKind::Bounds: {
      out.push_back({HandleRole::Corner, 0, s.min});
      out.push_back({HandleRole::Corner, 2, s.max});
      break;
    }
    default: break;
  }
  return out;
}

// Adds the delta as given, without rounding: snapping is left to the caller. Keys other than the
// ones moved are carried over.
json movedPiece(PieceKind kind, const json& v, Vec2 d) {
  auto shift = [&](json o, const char* key) {
    if (o.is_object() && o.contains(key)) o[key] = jsonPoint(pointOf(o[key]) + d);
    return o;
  };
  switch (kind) {
    case PieceKind::Box:
    case PieceKind::Conveyor:
    case PieceKind::Lava:
    case PieceKind::Arc: return shift(v, "center");
    case PieceKind::Ramp: {
      json o = shift(shift(v, "from"), "to");
      // The base is a height in the level, not a depth below the ramp, so it has to move along or
      // the ramp would stretch when moved up.
      return withNumber(o, "base", numberOf(v, "base", 0) + d.y);
    }
    case PieceKind::Stairs: return withNumber(shift(v, "start"), "base", numberOf(v, "base", 0) + d.y);
    case PieceKind::Polygon: {
      json o = json::array();
      if (v.is_array())
        for (const json& p : v) o.push_back(jsonPoint(pointOf(p) + d));
      return o;
    }
    case PieceKind::Hazard: return shift(v, "at");
    case PieceKind::Obstacle: return v;  // its group is where it goes (LevelDocument::moveObstacle)
    case PieceKind::Placer:
    case PieceKind::VehicleStart:
    case PieceKind::DollStart: return jsonPoint(pointOf(v) + d);
    case PieceKind::Bounds: {
      Vec2 x = pointOf(v.value("xBound", json())), y = pointOf(v.value("yBound", json()));
      // Each bound holds two values of one axis, so the same shift goes to both and the size is
      // kept.
      return json{{"xBound", jsonPoint(x + Vec2{d.x, d.x})}, {"yBound", jsonPoint(y + Vec2{d.y, d.y})}};
    }
  }
  return v;
}

namespace {

/// A corner of a box (in its own turned frame) dragged to `now`: the opposite corner stays put.
json draggedCorner(const json& v, int corner, Vec2 now, const char* centerKey, const char* sizeKey, float angle,
                   Vec2 offsetOfCenter = {}) {
  Vec2 c = pointOf(v.value(centerKey, json())) + rotate(offsetOfCenter, angle);
  Vec2 size = pointOf(v.value(sizeKey, json()), {1, 1});
  static const Vec2 kSigns[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Vec2 sign = kSigns[corner & 3];
  Vec2 opposite{-sign.x * size.x / 2, -sign.y * size.y / 2};
  // Undoes the box's turn, so the drag can be measured along its own sides.
  Vec2 local = rotate(now - c, -angle);
  // Measured from the opposite corner, with the sign making growth positive for every corner. A
  // box of 8 by 2 at (0, 0) with its top right corner dragged to (6, 3) measures from (-4, -1) and
  // becomes 10 by 4, centred at (1, 1).
  Vec2 newSize{std::max(kMinSize, (local.x - opposite.x) * sign.x), std::max(kMinSize, (local.y - opposite.y) * sign.y)};
  // Recomputed from the clamped size, not taken from the mouse, so the opposite corner holds still
  // even when the size stops at its least.
  Vec2 far{opposite.x + sign.x * newSize.x, opposite.y + sign.y * newSize.y};
  Vec2 newCenter = c + rotate((far + opposite) * 0.5f, angle) - rotate(offsetOfCenter, angle);
  json o = v;
  o[centerKey] = jsonPoint(newCenter);
  o[sizeKey] = jsonPoint(newSize);
  return o;
}

// How far the mouse has gone round the pivot since the grab. Using the difference keeps the piece
// from jumping when the knob is grabbed off its middle.
float turned(Vec2 pivot, Vec2 grabbed, Vec2 now) { return angleOf(now - pivot) - angleOf(grabbed - pivot); }

}  // namespace

json draggedHandle(PieceKind kind, const json& v, const Handle& h, Vec2 grabbed, Vec2 rawNow, const Snap& snap) {
  // For a rotation the angle is snapped later on; rounding the point first would make it turn in
  // uneven jumps.
  Vec2 now = h.role == HandleRole::Rotate ? rawNow : snap.point(rawNow);
  switch (kind) {
    case PieceKind::Box:
    case PieceKind::Conveyor:
    case PieceKind::Lava: {
      float angle = numberOf(v, "angle", 0);
      if (h.role == HandleRole::Rotate) {
        Vec2 c = pointOf(v.value("center", json()));
        // The starting angle plus the turn since the grab, both from the start of the drag, so
        // nothing adds up between mouse moves. From 30 degrees, a turn of 22 gives 52, snapped to
        // 45.
        float a = snap.degrees(angle + turned(c, grabbed, rawNow));
        json o = v;
        // Unturned boxes carry no angle key; other angles are kept within -180 to 180.
        if (a == 0) o.erase("angle");
        else o["angle"] = tidy(std::remainder(a, 360.0f));
        return o;
      }
      // A turned box has sides that do not follow the grid, so its corner follows the raw mouse.
      return draggedCorner(v, h.index, angle == 0 ? now : rawNow, "center", "size", angle);
    }
    case PieceKind::Ramp: {
      Vec2 from = pointOf(v.value("from", json())), to = pointOf(v.value("to", json()));
      float base = numberOf(v, "base", 0);
      // The base can rise no higher than the lower end of the slope.
      if (h.role == HandleRole::Base) return withNumber(v, "base", std::min(now.y, std::min(from.y, to.y)));
      // A ramp runs left to right over its base.
      if (h.index == 0) from = {std::min(now.x, to.x - kMinSize), std::max(now.y, base)};
      else to = {std::max(now.x, from.x + kMinSize), std::max(now.y, base)};
      return withPoint(withPoint(v, "from", from), "to", to);
    }
    case PieceKind::Polygon: {
      json o = v;
      if (!o.is_array()) return v;
      if (h.role == HandleRole::Vertex && h.index >= 0 && static_cast<size_t>(h.index) < o.size()) {
        o[static_cast<size_t>(h.index)] = jsonPoint(now);
        return o;
      }
      if (h.role == HandleRole::Rotate) {
        Vec2 sum;
        for (const json& p : v) sum += pointOf(p);
        // The divisor is at least 1, so an empty polygon does not divide by zero.
        Vec2 c = sum / static_cast<float>(std::max<size_t>(v.size(), 1));
        float a = snap.degrees(turned(c, grabbed, rawNow));
        for (size_t i = 0; i < o.size(); ++i) o[i] = jsonPoint(c + rotate(pointOf(v[i]) - c, a));
      }
      return o;
    }
    case PieceKind::Stairs: {
      Vec2 start = pointOf(v.value("start", json())), step = pointOf(v.value("step", json()), {1, 1});
      float count = std::max(1.0f, numberOf(v, "count", 1));
      float base = numberOf(v, "base", 0);
      if (h.role == HandleRole::Base) {
        float lowest = std::min(start.y, start.y + step.y * (count - 1));
        return withNumber(v, "base", std::min(now.y, lowest - kMinSize));
      }
      // Divides the drag over the steps: count widths but only count - 1 rises. For four steps
      // from (0, 0), dragging to (12, -6) gives (3, -2). A single step has no rise to drag, so it
      // keeps its own.
      Vec2 newStep{std::max(kMinSize, (now.x - start.x) / count), count > 1 ? (now.y - start.y) / (count - 1) : step.y};
      float lowest = std::min(start.y, start.y + newStep.y * (count - 1));
      // If the lowest tread would reach the base, the old rise is kept and only the width changes.
      if (lowest <= base) newStep.y = step.y;
      return withPoint(v, "step", newStep);
    }
    case PieceKind::Arc: {
      Vec2 c = pointOf(v.value("center", json()));
      float r = numberOf(v, "radius", 5), from = numberOf(v, "from", 180), to = numberOf(v, "to", 360);
      if (h.role == HandleRole::Radius) return withNumber(v, "radius", std::max(0.5f, Vec2::distance(rawNow, c)));
      // The thickness is what lies beyond the inner radius: with a radius of 8, a mouse 9.5 from
      // the centre gives 1.5.
      if (h.role == HandleRole::Thickness) return withNumber(v, "thickness", std::max(kMinSize, Vec2::distance(rawNow, c) - r));
      float a = snap.degrees(angleOf(rawNow - c));
      // The handle's angle, unwound to lie nearest the angle it had.
      float had = h.index == 0 ? from : to;
      // Adds whole turns, since angleOf knows nothing above 180. With 350 before and -15 measured,
      // one turn is added and the result is 345, not a leap to the other side.
      a += 360.0f * std::round((had - a) / 360.0f);
      // Keeps the arc between 1 degree and a full circle, with from below to, whichever end is
      // dragged.
      if (h.index == 0) from = std::clamp(a, to - 360.0f, to - 1.0f);
      else to = std::clamp(a, from + 1.0f, from + 360.0f);
      return withNumber(withNumber(v, "from", from), "to", to);
    }
    case PieceKind::Hazard: {
      Vec2 at = pointOf(v.value("at", json()));
      std::string type = v.value("type", std::string());
      if (h.role == HandleRole::Rotate) {
        HazardExtent e = hazardExtent(v);
        // Starts from the angle hazardExtent draws with, so a hazard that leaves its angle out
        // turns from its type's default and not from zero.
        float a = snap.degrees(e.angle + turned(at, grabbed, rawNow));
        return withNumber(v, "angle", std::remainder(a, 360.0f));
      }
      if (h.role == HandleRole::Radius) {
        // An explosive is a square whose corner is held, so half its side is the larger of the two
        // distances: a mouse at (0.7, 0.4) from the centre gives a size of 1.4.
        float d = std::max(std::fabs(rawNow.x - at.x), std::fabs(rawNow.y - at.y));
        if (type == "explosive") return withNumber(v, "size", std::clamp(2 * d, 0.3f, 5.0f));
        return withNumber(v, "radius", std::clamp(Vec2::distance(rawNow, at), 0.2f, 20.0f));
      }
      if (h.role == HandleRole::Corner) return draggedCorner(v, h.index, now, "at", "size", 0);
      return v;
    }
    // As the left side stays put, the centre moves by half the growth. A hexagon's radius
    // therefore grows by half the mouse's travel: 2 to the right takes radius 1 to 2, and its
    // right point keeps up with the mouse.
    case PieceKind::Obstacle: {
      // Shown standing on the floor of the bounds, its left side kept: the handle's drag is the growth.
      if (h.role == HandleRole::Radius)
        return withNumber(v, "radius", std::clamp(numberOf(v, "radius", 1) + (rawNow.x - grabbed.x) / 2, 0.2f, 20.0f));
      Vec2 size = pointOf(v.value("size", json()), {1, 1});
      Vec2 grown = size + (rawNow - grabbed);
      // The size is snapped, not the corner, because the row places obstacles off the grid.
      if (snap.on) grown = snap.point(grown);
      return withPoint(v, "size", {std::max(kMinSize, grown.x), std::max(kMinSize, grown.y)});
    }
    case PieceKind::Bounds: {
      Vec2 x = pointOf(v.value("xBound", json())), y = pointOf(v.value("yBound", json()));
      // Index 0 is the lower left corner and the other the upper right. Each stops at its
      // opposite, so the pairs stay in order, though the bounds can shrink to nothing.
      if (h.index == 0) {
        x.x = std::min(now.x, x.y);
        y.x = std::min(now.y, y.y);
      } else {
        x.y = std::max(now.x, x.x);
        y.y = std::max(now.y, y.x);
      }
      return json{{"xBound", jsonPoint(x)}, {"yBound", jsonPoint(y)}};
    }
    default: return v;
  }
}

// The entries are key, fallback, least, most, step and whether it is a whole number. Hazard types
// not listed, such as explosive and slowTime, have no such field.
std::optional<PieceField> fieldOf(PieceKind kind, const json& v) {
  switch (kind) {
    case PieceKind::Stairs: return PieceField{"count", 1, 1, 200, 1, true};
    case PieceKind::Arc: return PieceField{"segments", 12, 1, 128, 1, true};
    case PieceKind::Conveyor: return PieceField{"speed", 6, -100, 100, 1, false};
    case PieceKind::Hazard: {
      std::string type = v.is_object() ? v.value("type", std::string()) : std::string();
      if (type == "saw") return PieceField{"rotateSpeed", 540, 0, 100000, 60, false};
      if (type == "piston") return PieceField{"delay", 0.6f, 0, 60, 0.5f, false};
      if (type == "arrowShower") return PieceField{"arrowCount", 8, 1, 100, 1, true};
      if (type == "meteorShower") return PieceField{"numSpawn", 2, 1, 10, 1, true};
      if (type == "bumper") return PieceField{"force", 40, 0, 1000, 5, false};
      if (type == "steam") return PieceField{"windForce", 30, 0, 1000, 5, false};
      if (type == "arrowTurret") return PieceField{"delayShoot", 0.12f, 0.01f, 3600, 0.02f, false};
      if (type == "bladeTurret") return PieceField{"arrowCount", 4, 1, 100, 1, true};
      if (type == "bouncingBall") return PieceField{"force", 37, 0, 1000, 5, false};
      if (type == "boxing") return PieceField{"punchForce", 140, 0, 10000, 10, false};
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

json steppedField(PieceKind kind, const json& v, int steps) {
  std::optional<PieceField> f = fieldOf(kind, v);
  if (!f || !v.is_object()) return v;
  float now = numberOf(v, f->key, f->fallback);
  // Clamped after all steps are added: a belt at 99 stepped by 3 ends at 100.
  float next = std::clamp(now + f->step * static_cast<float>(steps), f->min, f->max);
  json o = v;
  if (f->whole) o[f->key] = static_cast<int>(std::lround(next));
  else o[f->key] = tidy(next);
  if (kind == PieceKind::Stairs) {
    // Steps that go down reach lower with every one added: the base goes down with them.
    Vec2 start = pointOf(o.value("start", json())), step = pointOf(o.value("step", json()), {1, 1});
    float lowest = std::min(start.y, start.y + step.y * (next - 1));
    // Moved only when the base no longer lies below the lowest tread. Going from 1 down by 1 each
    // with a base of -4, five steps end at -3 and keep it; the sixth ends at -4, and the base
    // drops to -5.
    if (numberOf(o, "base", lowest - 1) >= lowest) o["base"] = tidy(std::floor(lowest - 1));
  }
  return o;
}

json newPiece(PieceKind kind, Vec2 at, const std::string& type) {
  switch (kind) {
    case PieceKind::Box: return json{{"center", jsonPoint(at)}, {"size", jsonPoint({8, 2})}};
    case PieceKind::Conveyor: return json{{"center", jsonPoint(at)}, {"size", jsonPoint({10, 1})}, {"speed", 6}};
    case PieceKind::Lava: return json{{"center", jsonPoint(at)}, {"size", jsonPoint({10, 1})}};
    case PieceKind::Ramp: return json{{"from", jsonPoint(at + Vec2{-4, 2})}, {"to", jsonPoint(at + Vec2{4, -2})}, {"base", tidy(at.y - 3)}};
    case PieceKind::Polygon:
      return json::array({jsonPoint(at + Vec2{-3, -2}), jsonPoint(at + Vec2{3, -2}), jsonPoint(at + Vec2{2, 2}), jsonPoint(at + Vec2{-2, 2})});
    case PieceKind::Stairs:
      // Four steps 2 wide starting 4 to the left, so the stairs are centred across the point; the
      // lowest tread, at -2, lies clear of the base at -4.
      return json{{"start", jsonPoint(at + Vec2{-4, 1})}, {"step", jsonPoint({2, -1})}, {"count", 4}, {"base", tidy(at.y - 4)}};
    case PieceKind::Arc:
      // The centre lies one radius above the point, so the lowest spot of this half ring's inner
      // side is exactly where it was placed.
      return json{{"center", jsonPoint(at + Vec2{0, 8})}, {"radius", 8}, {"thickness", 1.5}, {"from", 180}, {"to", 360}};
    // Only type and place are written; the size and angle shown come from the defaults in
    // hazardExtent.
    case PieceKind::Hazard: return json{{"type", type.empty() ? "saw" : type}, {"at", jsonPoint(at)}};
    case PieceKind::Obstacle:
      // The place is ignored for obstacles: obstacleSpot derives it from the group and the order
      // in it.
      if (type == "block") return json{{"kind", "block"}, {"size", jsonPoint({1, 1})}};
      return json{{"kind", "hexagon"}, {"radius", 1}};
    case PieceKind::Placer:
    case PieceKind::VehicleStart:
    case PieceKind::DollStart: return jsonPoint(at);
    case PieceKind::Bounds:
      return json{{"xBound", jsonPoint({at.x - 10, at.x + 10})}, {"yBound", jsonPoint({at.y, at.y + 5})}};
  }
  return nullptr;
}

}  // namespace tumble
