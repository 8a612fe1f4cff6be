#pragma once
// The level's drawing in the gameplay scene: `LevelBackdrop` draws the sky and the background
// layers behind everything, `LevelGround` the terrain behind the bodies, both through the main
// camera with the level painter (game/levels/LevelPainter.h).
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Drawable.h"
#include "game/levels/HazardSupports.h"
#include "game/levels/TerrainArt.h"

namespace tumble {

class SceneObject;
struct LevelDefinition;

class LevelBackdrop : public Drawable {
 public:
  static constexpr int kSortingOrder = -1000;
  std::shared_ptr<const LevelDefinition> level;
  /// The terrain `LevelGround` draws over the backdrop: what it hides is not drawn (may be none).
  std::shared_ptr<const TerrainArt> art;

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;
};

class LevelGround : public Drawable {
 public:
  static constexpr int kSortingOrder = -20;
  std::shared_ptr<const LevelDefinition> level;
  std::shared_ptr<const TerrainArt> art;

  /// Draws what holds the level's hazards up, then the terrain over it.
  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;

 private:
  /// Worked out at the first drawing.
  std::optional<std::vector<HazardSupport>> supports_;
};

/// The terrain of a built level (the art its `LevelGround` draws), or null for one without.
std::shared_ptr<const TerrainArt> terrainOf(const SceneObject& level);

}  // namespace tumble
