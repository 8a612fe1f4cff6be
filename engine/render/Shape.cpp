/*
 * Turns a JSON description of a shape into an antialiased image. Parsing checks the keys, then the
 * kind, size, colours and outline, and stops at the first mistake with a message in `error`.
 * Rasterising asks one signed distance function per kind how far each pixel centre lies from the
 * edge, and derives the edge ramp, the outline ring and the soft fade from that single number. The
 * distance code leans on limits the parser enforces, such as sizes of at least one pixel and
 * polygons of three corners or more.
 */
#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>

namespace tumble {

namespace {

// Signed distance in pixels from p to the shape's edge: negative inside.
float boxDistance(Vec2 p, Vec2 half, float r) {
  // `p` is measured from the box's centre, so folding it with fabs lets one corner stand for four.
  // With half 10 by 10 and r 4, the point (10, 10) gives q = (4, 4), length 5.66, less 4: the
  // square corner lies 1.66 pixels outside the rounded edge.
  float qx = std::fabs(p.x) - half.x + r;
  float qy = std::fabs(p.y) - half.y + r;
  float outside = Vec2(std::max(qx, 0.0f), std::max(qy, 0.0f)).length();
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Takes the distance to the nearest edge segment and gets the sign by the even-odd rule: each edge
// crossed by a ray towards +x flips `inside`, so winding does not matter. `j` starts at the last
// point, which closes the outline.
float polygonDistance(Vec2 p, const std::vector<Vec2>& pts) {
  float best = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec2 a = pts[j], b = pts[i];
    Vec2 e = b - a, w = p - a;
    // The floor on the divisor keeps two equal neighbouring points from dividing by zero; the edge
    // then counts as a single point.
    float t = math::clamp01(Vec2::dot(w, e) / std::max(e.sqrLength(), 1e-12f));
    best = std::min(best, (w - e * t).length());
    // The first test fails for horizontal edges, so the division by b.y - a.y is never by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside ? -best : best;
}

float distanceTo(const ShapeDef& s, Vec2 p) {
  Vec2 half(s.width * 0.5f, s.height * 0.5f);
  Vec2 c = p - half;
  switch (s.kind) {
    case ShapeKind::Rectangle:
      return boxDistance(c, half, 0);
    case ShapeKind::RoundedRectangle:
      // A radius beyond half the shorter side is capped: 30 on a 40 by 20 box becomes 10, the same
      // outline as a capsule.
      return boxDistance(c, half, std::min({s.radius, half.x, half.y}));
    case ShapeKind::Capsule:
      return boxDistance(c, half, std::min(half.x, half.y));
    case ShapeKind::Circle: {
      // An ellipse when the size is not square: distance scaled to the shorter half axis.
      float k = std::min(half.x, half.y);
      // On a 100 by 50 ellipse k is 25, so the right end, c.x = 50, maps to 25 and distance 0. One
      // pixel along the long axis counts as only half a pixel of distance there.
      Vec2 q(c.x / half.x * k, c.y / half.y * k);
      return q.length() - k;
    }
    case ShapeKind::Polygon:
      return polygonDistance(p, s.points);
  }
  return 1e30f;
}

// Pixel coverage of an edge at signed distance d (a one-pixel ramp).
float coverage(float d) { return math::clamp01(0.5f - d); }

// An absent or null key gives nullopt and leaves `error` alone, while a bad value gives nullopt
// and fills it. Callers tell the two apart by looking at `error`.
std::optional<Color> colorField(const nlohmann::json& j, const char* key, std::string& error) {
  if (!j.contains(key) || j[key].is_null()) return std::nullopt;
  if (!j[key].is_string()) {
    error = std::string("\"") + key + "\" must be a colour string like \"#ff8800\"";
    return std::nullopt;
  }
  bool ok = false;
  Color c = Color::fromHex(j[key].get<std::string>().c_str(), &ok);
  if (!ok) {
    error = std::string("\"") + key + "\" is not a colour: " + j[key].get<std::string>();
    return std::nullopt;
  }
  return c;
}

}  // namespace

Image rasterise(const ShapeDef& s) {
  Image img(s.width, s.height);
  for (int y = 0; y < s.height; ++y) {
    float py = s.height - y - 0.5f;  // shapes are defined y up
    // Runs from the bottom row to the top, so `fillTop` is approached at the image's first row. A
    // single-row image takes plain `fill`.
    float gradientT = s.height > 1 ? py / s.height : 0;
    for (int x = 0; x < s.width; ++x) {
      float d = distanceTo(s, {x + 0.5f, py});
      float all = coverage(d);
      if (all <= 0) continue;
      if (s.soft > 0) {
        // Fades inwards from the edge along a smooth curve: with soft 8, a pixel 4 inside has t =
        // 0.5 and keeps half its coverage, and one 8 or more inside keeps it all.
        float t = math::clamp01(-d / s.soft);
        all *= t * t * (3 - 2 * t);
      }
      // The fill's edge is the shape's edge moved inwards by the outline width. With width 3 and
      // no soft fade, a pixel 1 inside is all ring, one 3 inside is half ring and half fill, and
      // one 5 inside is all fill.
      float inner = s.outlineWidth > 0 ? coverage(d + s.outlineWidth) : all;
      float ring = all - inner;
      Color out{0, 0, 0, 0};
      float alpha = 0;
      if (s.fill) {
        Color f = s.fillTop ? Color::lerp(*s.fill, *s.fillTop, gradientT) : *s.fill;
        float fa = f.a * inner, oa = s.outlineColor.a * ring;
        alpha = fa + oa;
        // Colours are averaged by their share of alpha and divided by the total, giving straight
        // alpha; a fully transparent pixel has no total to divide by.
        if (alpha > 0)
          out = {(f.r * fa + s.outlineColor.r * oa) / alpha, (f.g * fa + s.outlineColor.g * oa) / alpha,
                 (f.b * fa + s.outlineColor.b * oa) / alpha, alpha};
      } else {
        alpha = s.outlineColor.a * ring;
        out = {s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, alpha};
      }
      if (alpha > 0) img.setColor(x, y, out);
    }
  }
  return img;
}

// `error` must be empty on entry: it is not cleared here, and text left in it is taken for a
// failed colour. `alsoKnown` names extra keys a caller keeps in the same object; they are accepted
// but not read.
std::optional<ShapeDef> parseShape(const nlohmann::json& j, std::string& error,
                                   std::initializer_list<std::string_view> alsoKnown) {
  if (!j.is_object()) {
    error = "a shape must be a JSON object";
    return std::nullopt;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view k : kShapeKeys) known = known || k == it.key();
    for (std::string_view k : alsoKnown) known = known || k == it.key();
    if (!known) {
      error = "\"" + it.key() + "\" is no key of a shape (a slip of the pen would be drawn as if it were not there)";
      return std::nullopt;
    }
  }
  ShapeDef s;
  auto shape = j.find("shape");
  if (shape != j.end() && !shape->is_string()) {
    error = "\"shape\" must be the name of a shape: rectangle, roundedRectangle, circle, capsule or polygon";
    return std::nullopt;
  }
  // A missing "shape" becomes an empty name, which matches no kind and ends in the error below.
  std::string kind = shape == j.end() ? std::string() : shape->get<std::string>();
  if (kind == "rectangle")
    s.kind = ShapeKind::Rectangle;
  else if (kind == "roundedRectangle")
    s.kind = ShapeKind::RoundedRectangle;
  else if (kind == "circle")
    s.kind = ShapeKind::Circle;
  else if (kind == "capsule")
    s.kind = ShapeKind::Capsule;
  else if (kind == "polygon")
    s.kind = ShapeKind::Polygon;
  else {
    error = "\"shape\" must be rectangle, roundedRectangle, circle, capsule or polygon, not \"" + kind + "\"";
    return std::nullopt;
  }
  if (s.kind == ShapeKind::Polygon) {
    if (!j.contains("points") || !j["points"].is_array() || j["points"].size() < 3) {
      error = "\"points\": a polygon needs at least three [x, y] points";
      return std::nullopt;
    }
    // Drawing costs every corner at every pixel.
    if (j["points"].size() > kMaxPolygonPoints) {
      error = "\"points\": a polygon has at most " + std::to_string(kMaxPolygonPoints) + " corners, this one " +
              std::to_string(j["points"].size());
      return std::nullopt;
    }
    // Points are pixels from the bottom left corner, so the size is the furthest reach right and
    // up: corners reaching (30.2, 18) give 31 by 18. Starting from 0 means negative coordinates
    // add no room.
    float maxX = 0, maxY = 0;
    for (auto& p : j["points"]) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
        error = "\"points\": each point must be [x, y]";
        return std::nullopt;
      }
      s.points.emplace_back(p[0].get<float>(), p[1].get<float>());
      maxX = std::max(maxX, s.points.back().x);
      maxY = std::max(maxY, s.points.back().y);
    }
    // Past the largest size the figure is only told to be too large (a float beyond an int's range
    // has no int to become).
    s.width = maxX > kMaxShapePixels ? kMaxShapePixels + 1 : static_cast<int>(std::ceil(maxX));
    s.height = maxY > kMaxShapePixels ? kMaxShapePixels + 1 : static_cast<int>(std::ceil(maxY));
  }
  // For a polygon this replaces the size taken from its points without scaling them, so a smaller
  // size crops the figure.
  if (j.contains("size")) {
    auto& sz = j["size"];
    if (!sz.is_array() || sz.size() != 2 || !sz[0].is_number_integer() || !sz[1].is_number_integer()) {
      error = "\"size\" must be [width, height] in whole pixels";
      return std::nullopt;
    }
    // Read wide: a figure past the int range must not wrap round into a small one.
    int64_t w = sz[0].get<int64_t>(), h = sz[1].get<int64_t>();
    // Figures out of range land on 0 or one past the limit, both of which fit an int and are
    // refused by the check below.
    s.width = static_cast<int>(std::clamp<int64_t>(w, 0, kMaxShapePixels + 1));
    s.height = static_cast<int>(std::clamp<int64_t>(h, 0, kMaxShapePixels + 1));
  }
  if (s.width < 1 || s.height < 1 || s.width > kMaxShapePixels || s.height > kMaxShapePixels) {
    error = "\"size\" must be 1 to 4096 pixels each way";
    return std::nullopt;
  }
  if (j.contains("radius")) {
    if (!j["radius"].is_number()) {
      error = "\"radius\" must be a number";
      return std::nullopt;
    }
    s.radius = j["radius"].get<float>();
  }
  // An explicit null means no fill, only an outline; leaving the key out keeps the default fill of
  // ShapeDef.
  if (j.contains("fill") && j["fill"].is_null()) {
    s.fill.reset();
  } else if (j.contains("fill")) {
    s.fill = colorField(j, "fill", error);
    if (!error.empty()) return std::nullopt;
  }
  s.fillTop = colorField(j, "fillTop", error);
  if (!error.empty()) return std::nullopt;
  if (j.contains("outline")) {
    auto& o = j["outline"];
    bool onlyKnown = o.is_object();
    // A misspelt key inside the outline is refused as at the top level. For anything but an object
    // the loop is skipped, and the test below reports it.
    for (auto it = o.begin(); onlyKnown && it != o.end(); ++it) onlyKnown = it.key() == "width" || it.key() == "color";
    if (!onlyKnown || !o.contains("width") || !o["width"].is_number()) {
      error = "\"outline\" must be {\"width\": pixels, \"color\": \"#rrggbb\"}";
      return std::nullopt;
    }
    s.outlineWidth = o["width"].get<float>();
    if (auto c = colorField(o, "color", error)) s.outlineColor = *c;
    if (!error.empty()) {
      // The prefix shows which "color" is meant, as the inner message names only the key.
      error = "\"outline\": " + error;
      return std::nullopt;
    }
  }
  if (j.contains("soft")) {
    if (!j["soft"].is_number() || j["soft"].get<float>() < 0) {
      error = "\"soft\" must be a number of pixels, 0 or more";
      return std::nullopt;
    }
    s.soft = j["soft"].get<float>();
  }
  // `fillTop` does not count as a fill, since rasterising reads it only when `fill` is set.
  if (!s.fill && s.outlineWidth <= 0) {
    error = "a shape without \"fill\" needs an \"outline\"";
    return std::nullopt;
  }
  return s;
}

}  // namespace tumble
