#pragma once
// Vector shapes that sprites are drawn from: the game's flat look needs no downloaded art. A shape
// is rasterised once, with anti-aliased edges, into an Image.
#include <nlohmann/json.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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

/// The largest shape, in pixels each way.
inline constexpr int kMaxShapePixels = 4096;
/// The most corners of a polygon: drawing one costs every corner at every pixel.
inline constexpr size_t kMaxPolygonPoints = 256;
/// The keys of a shape's JSON definition.
inline constexpr std::string_view kShapeKeys[] = {"shape", "size",    "radius",  "points",
                                                  "fill",  "fillTop", "outline", "soft"};

/// Reads a shape from its JSON definition (see docs/architecture.md, "Drawing"); on an error
/// returns none and sets `error` to what is wrong and where. A key that is neither a shape's nor
/// one of `alsoKnown` (what the definition around the shape adds) is an error.
std::optional<ShapeDef> parseShape(const nlohmann::json& j, std::string& error,
                                   std::initializer_list<std::string_view> alsoKnown = {});

}  // namespace tumble
