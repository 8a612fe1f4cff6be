#pragma once
// The level editor's canvas, drawn through the scene's camera: the level's sky, background layers
// and ground as a run draws them (from the pieces as they stand, whether or not the level reads
// yet), the hazards as their own sprites, the obstacles, the starts, the placers and the bounds,
// the grid, the selection with its handles, the problems of the last save, and the rubber band.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Drawable.h"
#include "game/levels/LevelTheme.h"
#include "game/ui/ItemLook.h"

namespace tumble {

class EditorSession;

class EditorCanvas : public Drawable {
 public:
  /// The rubber band being dragged, in level units, if any.
  std::optional<std::pair<Vec2, Vec2>> band;
  /// The handle's reach for the rotation knob, level units (set by the editor from the zoom).
  float reach = 1.5f;

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;

  /// The look of a hazard as a run builds it (its sprites, relative to where it stands); null
  /// when it can't be built. Kept per hazard as written.
  std::shared_ptr<const ItemLook> hazardLook(const nlohmann::json& hazard);

 private:
  /// The theme of the level as it last read.
  LevelTheme theme_;
  std::string themeSource_ = "\x01";
  std::map<std::string, std::shared_ptr<const ItemLook>> looks_;
};

}  // namespace tumble
