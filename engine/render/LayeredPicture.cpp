/*
 * Turns a JSON description of stacked shapes into a LayeredPicture, and renders that as pixels or
 * as SVG text. readLayers checks the definition and appends each shape with its centre; drawLayers
 * and layersToSvg both walk the layers in list order, so later ones cover earlier ones. Centres
 * and polygon points count y up from the bottom while images and SVG count it down from the top,
 * so both outputs flip y. The two outputs share no drawing code: a change to how a shape looks has
 * to be made for each.
 */
#include "engine/render/LayeredPicture.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/ImagePaint.h"

namespace tumble {

namespace {

/// The shape `k` times as large (outline and soft edge too), in whole pixels of at least one.
ShapeDef scaledShape(const ShapeDef& s, float k) {
  // Starts from a copy, so fields not set below, the kind and the colours among them, pass through
  // unscaled. A new length in ShapeDef has to be scaled here too.
  ShapeDef out = s;
  out.width = std::max(1, static_cast<int>(std::lround(s.width * k)));
  out.height = std::max(1, static_cast<int>(std::lround(s.height * k)));
  out.radius = s.radius * k;
  for (Vec2& p : out.points) p = p * k;
  out.outlineWidth = s.outlineWidth * k;
  out.soft = s.soft * k;
  return out;
}

std::string svgColor(const Color& c) {
  // Clamped before rounding, so a component outside 0 to 1 still gives exactly two hex digits. 0.5
  // becomes 127.5, rounds to 128 and prints as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

// Empty for an opaque colour, since SVG opacities default to 1; otherwise it starts with a space,
// so it can be appended straight after another attribute.
std::string svgOpacity(const char* attribute, const Color& c) {
  return c.a >= 1 ? std::string() : fmt::format(" {}=\"{:.3f}\"", attribute, c.a);
}

/// The outline of `s` as an SVG element's geometry, placed with its bottom-left at (x, top + h)
/// of an SVG picture (y down); `paint` goes on the element.
std::string svgGeometry(const ShapeDef& s, float left, float top, const std::string& paint) {
  float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  switch (s.kind) {
    case ShapeKind::Rectangle:
      return fmt::format("<rect x=\"{:.2f}\" y=\"{:.2f}\" width=\"{}\" height=\"{}\"{}/>", left, top, s.width,
                         s.height, paint);
    case ShapeKind::RoundedRectangle:
    case ShapeKind::Capsule: {
      // A capsule's ends are half circles of the shorter side, and a rounded corner is held to the
      // same limit: a radius of 8 in a 40 x 10 shape becomes 5.
      float r = s.kind == ShapeKind::Capsule ? std::min(w, h) / 2 : std::min({s.radius, w / 2, h / 2});
      return fmt::format("<rect x=\"{:.2f}\" y=\"{:.2f}\" width=\"{}\" height=\"{}\" rx=\"{:.2f}\"{}/>", left, top,
                         s.width, s.height, r, paint);
    }
    case ShapeKind::Circle:
      return fmt::format("<ellipse cx=\"{:.2f}\" cy=\"{:.2f}\" rx=\"{:.2f}\" ry=\"{:.2f}\"{}/>", left + w / 2,
                         top + h / 2, w / 2, h / 2, paint);
    case ShapeKind::Polygon: {
      std::string points;
      // Polygon points count from the shape's bottom-left, so y is flipped here: with top 10 and
      // height 20, a point at y 5 lands at 25.
      for (Vec2 p : s.points) points += fmt::format("{}{:.2f},{:.2f}", points.empty() ? "" : " ", left + p.x, top + h - p.y);
      return fmt::format("<polygon points=\"{}\"{}/>", points, paint);
    }
  }
  return {};
}

}  // namespace

// Layers are appended as they are read and nothing is undone on failure, so after false the
// picture may hold its size and the layers before the bad one.
bool readLayers(const nlohmann::json& j, LayeredPicture& picture, std::string& at, std::string& error) {
  const nlohmann::json* size = j.contains("size") ? &j["size"] : nullptr;
  // Compared as 64-bit values before the narrowing to int below; 4294967297 narrowed first could
  // pass as 1.
  if (!size || !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
      !(*size)[1].is_number_integer() || (*size)[0].get<int64_t>() <= 0 || (*size)[1].get<int64_t>() <= 0 ||
      (*size)[0].get<int64_t>() > 4096 || (*size)[1].get<int64_t>() > 4096) {
    at = "/size";
    error = "layered pictures need [width, height] in whole pixels, at most 4096 each";
    return false;
  }
  picture.width = (*size)[0].get<int>();
  picture.height = (*size)[1].get<int>();
  const nlohmann::json& list = j["layers"];
  if (!list.is_array() || list.empty()) {
    at = "/layers";
    error = "must be a list of shapes";
    return false;
  }
  if (list.size() > kMaxLayers) {
    at = "/layers";
    error = "a picture is at most " + std::to_string(kMaxLayers) + " shapes, this one " + std::to_string(list.size());
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    auto shape = parseShape(list[i], error, {"center"});
    if (!shape) {
      at = "/layers/" + std::to_string(i);
      return false;
    }
    Vec2 center{picture.width / 2.0f, picture.height / 2.0f};
    if (list[i].contains("center")) {
      const nlohmann::json& c = list[i]["center"];
      if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number()) {
        at = "/layers/" + std::to_string(i) + "/center";
        error = "must be [x, y] in pixels";
        return false;
      }
      center = {c[0].get<float>(), c[1].get<float>()};
    }
    picture.layers.push_back({*shape, center});
  }
  return true;
}

Image drawLayers(const LayeredPicture& picture, float scale) {
  int height = std::max(1, static_cast<int>(std::lround(picture.height * scale)));
  Image out(std::max(1, static_cast<int>(std::lround(picture.width * scale))), height);
  for (const SpriteLayer& layer : picture.layers) {
    // The shape is scaled and then rasterised, so its edges are computed at the final size, not
    // stretched from pixels.
    Image drawn = rasterise(scale == 1 ? layer.shape : scaledShape(layer.shape, scale));
    // Pixels of the layer's top-left corner, rows counted from the top.
    int x = static_cast<int>(std::lround(layer.center.x * scale - drawn.width / 2.0f));
    // Centre flipped from bottom-up to top-down, then moved up by half the drawn height. In a
    // picture 200 pixels high after scaling by 2, a centre at 30 and a 40-pixel layer give 200 -
    // 60 - 20 = 120. The drawn size is used because rounding may have changed it.
    int y = static_cast<int>(std::lround(height - layer.center.y * scale - drawn.height / 2.0f));
    blendImage(out, drawn, x, y);
  }
  return out;
}

std::string layersToSvg(const LayeredPicture& picture) {
  std::string defs, body;
  // The index goes into the ids in defs, so each layer refers to its own blur, gradient and clip
  // path.
  for (size_t i = 0; i < picture.layers.size(); ++i) {
    const ShapeDef& s = picture.layers[i].shape;
    float left = picture.layers[i].center.x - s.width / 2.0f;
    float top = picture.height - picture.layers[i].center.y - s.height / 2.0f;
    std::string filter;
    if (s.soft > 0) {
      defs += fmt::format("<filter id=\"soft{}\"><feGaussianBlur stdDeviation=\"{:.2f}\"/></filter>", i, s.soft / 2);
      filter = fmt::format(" filter=\"url(#soft{})\"", i);
    }
    if (s.fill) {
      std::string fill = svgColor(*s.fill);
      if (s.fillTop) {
        // From the fill at the bottom to fillTop at the top, as the shape is drawn.
        defs += fmt::format(
            "<linearGradient id=\"fill{}\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\"><stop offset=\"0\" stop-color=\"{}\"{}/>"
            "<stop offset=\"1\" stop-color=\"{}\"{}/></linearGradient>",
            i, fill, svgOpacity("stop-opacity", *s.fill), svgColor(*s.fillTop), svgOpacity("stop-opacity", *s.fillTop));
        fill = fmt::format("url(#fill{})", i);
      }
      // A gradient carries its opacity in its stops, so fill-opacity is added only to a plain
      // fill; on both, the alpha would count twice.
      body += svgGeometry(s, left, top,
                          fmt::format(" fill=\"{}\"{}{}", fill, s.fillTop ? "" : svgOpacity("fill-opacity", *s.fill), filter));
    }
    if (s.outlineWidth > 0) {
      // The outline lies inside the edge: a stroke twice as wide, cut to the shape.
      defs += fmt::format("<clipPath id=\"edge{}\">{}</clipPath>", i, svgGeometry(s, left, top, ""));
      // SVG centres a stroke on the edge: an outline of 3 becomes a stroke of 6, and the clip
      // removes the outer 3. A filter is applied before the clip, so a soft outline is blurred
      // first and then cut at the edge.
      body += svgGeometry(s, left, top,
                          fmt::format(" fill=\"none\" stroke=\"{}\"{} stroke-width=\"{:.2f}\" clip-path=\"url(#edge{})\"{}",
                                      svgColor(s.outlineColor), svgOpacity("stroke-opacity", s.outlineColor),
                                      s.outlineWidth * 2, i, filter));
    }
  }
  return fmt::format(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\">\n"
      "<defs>{2}</defs>\n{3}\n</svg>\n",
      picture.width, picture.height, defs, body);
}

}  // namespace tumble
