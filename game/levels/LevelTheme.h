#pragma once
// How a level looks, chosen in its content file: a sky gradient, two or three background layers
// that scroll slower than the world (hills, mountains, a city, a factory, canyon walls, a volcano,
// clouds, the lights of a hall, a hall's pillars and arches), and the colours of its ground: the
// body, a lit top edge, a darker underside, bands across the body and the posts that hold up what
// floats. See docs/content-format.md.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tumble {

class ContentReader;

struct ThemeLayer {
  enum class Kind { Hills, Mountains, City, Factory, Canyon, Volcano, Clouds, Lights, Hall };
  Kind kind = Kind::Hills;
  Color color{0.45f, 0.62f, 0.45f, 1};
  /// Windows, snow caps, rock bands, lava or lamps, by kind; none when left transparent.
  Color detail{1, 1, 1, 0};
  /// Share of the camera's movement the layer follows: 0 stands still, 1 moves with the world.
  float scroll = 0.3f;
  /// Where its shapes stand, in world units below (negative) or above the middle of the first view.
  float base = -6;
  /// Typical height and width of one of its shapes, world units.
  float height = 8, spacing = 12;
};

struct LevelTheme {
  Color skyTop{0.42f, 0.66f, 0.88f, 1};
  Color skyBottom{0.78f, 0.9f, 0.97f, 1};
  /// Drawn back to front: the first is the farthest.
  std::vector<ThemeLayer> layers;
  Color ground{0.29f, 0.3f, 0.31f, 1};
  Color groundTop{0.5f, 0.52f, 0.55f, 1};
  Color groundUnder{0.18f, 0.18f, 0.2f, 1};
  Color support{0.22f, 0.23f, 0.25f, 1};
  /// Bands across the ground's body, a lit floor's tiles or a rock's strata; none when transparent.
  Color groundBands{0, 0, 0, 0};
};

/// The theme of a level file's "theme" member at `path`; problems are recorded on `r`, and a theme
/// with any is none. `sky` is the level's plain background colour, the sky when the theme gives
/// none.
std::optional<LevelTheme> readLevelTheme(ContentReader& r, const nlohmann::json& theme, const std::string& path,
                                         std::optional<Color> sky);
/// The look of a level without a theme: its background colour as the sky over grey ground.
LevelTheme plainTheme(std::optional<Color> sky);

}  // namespace tumble
