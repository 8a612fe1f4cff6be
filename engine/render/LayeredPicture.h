#pragma once
// A picture drawn from shapes laid over each other (`{"size": [w, h], "layers": [shape, ...]}` in a
// sprite file): read from its definition, drawn into pixels at any scale, or written as SVG, so a
// picture of the game's own art (its icon) can be drawn at any size, or handed to a desktop as a
// scalable picture.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Shape.h"

namespace tumble {

/// One shape of a layered picture.
struct SpriteLayer {
  ShapeDef shape;
  Vec2 center;  ///< pixels from the picture's bottom-left
};

struct LayeredPicture {
  int width = 0, height = 0;     ///< pixels
  std::vector<SpriteLayer> layers;  ///< the first at the bottom
};

/// Shapes of one layered picture: each one is drawn over the whole picture.
inline constexpr size_t kMaxLayers = 32;

/// Reads `{"size": [w, h], "layers": [shape, ...]}`: each layer a shape with an optional `"center"`
/// ([x, y] pixels from the picture's bottom-left, the middle by default). On an error returns
/// false, with `at` the JSON path below the definition ("/size", "/layers/2") and `error` what is
/// wrong there.
bool readLayers(const nlohmann::json& j, LayeredPicture& picture, std::string& at, std::string& error);

/// The picture drawn at `scale` times its size (rounded to whole pixels), every shape scaled with it.
Image drawLayers(const LayeredPicture& picture, float scale = 1);

/// The same picture as an SVG document of its size in pixels: outlines inside the edges and
/// gradients bottom to top as drawn, soft edges as a blur.
std::string layersToSvg(const LayeredPicture& picture);

}  // namespace tumble
