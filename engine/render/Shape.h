#pragma once
// Vector shapes that sprites are drawn from: the game's flat look needs no downloaded art. A shape
// is rasterised once, with anti-aliased edges, into an Image.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace tumble {

enum class ShapeKind { Rectangle, RoundedRectangle, Circle, Capsule, Polygon };

struct ShapeDef {
  ShapeKind kind = ShapeKind::Rectangle;
  int width = 64;                              ///< pixels
  int height = 64;                             ///< pixels
  float radius = 8;                            ///< corner radius of a rounded rectangle, pixels
  std::vector<Vec2> points;                    ///< polygon corners in pixels, origin bottom-left, y up
  std::optional<Color> fill = Color::white();  ///< none: an outline only
  std::optional<Color> fillTop;                ///< a vertical gradient from `fill` at the bottom to this at the top
  float outlineWidth = 0;                      ///< pixels, drawn inside the shape's edge
  Color outlineColor = Color::black();
  float soft = 0;  ///< pixels over which the shape fades in from its edge: a soft edge (smoke, glow)
};

/// Draws the shape into a picture of its size.
Image rasterise(const ShapeDef& shape);

/// Reads a shape from its JSON definition (see docs/architecture.md, "Drawing"); on an error
/// returns none and sets `error` to what is wrong and where.
std::optional<ShapeDef> parseShape(const nlohmann::json& j, std::string& error);

}  // namespace tumble
