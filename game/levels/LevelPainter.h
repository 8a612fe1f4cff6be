#pragma once
// Draws a level from its definition alone: the sky, the background layers scrolling slower than
// the world, and the terrain (a filled body with a lit top edge, a dark underside and posts under
// what floats, solid ground reaching down out of the view). The gameplay scene draws it behind
// the world through the camera; the level list draws it small, into any rectangle of the screen.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

class DrawList;
class ScreenCover;
struct Image;
struct LevelDefinition;
struct LevelTheme;
struct TerrainArt;
struct HazardSupport;

/// What part of the level is drawn where: the world point at the middle of `screen` (pixels) and
/// half the height shown, in world units. `start` is the point the background layers are anchored
/// to (the level's start: a view centred there shows them where the theme places them).
struct LevelView {
  Vec2 centre;
  float halfHeight = 10;
  SDL_FRect screen{0, 0, 1280, 720};
  Vec2 start;
  /// Game seconds, for what moves on its own (belts, lava, lamps); 0 for a still picture.
  float time = 0;

  float pixelsPerUnit() const { return screen.h / (2 * halfHeight); }
  Vec2 toScreen(Vec2 world) const;
  /// The world rectangle shown.
  Vec2 worldMin() const;
  Vec2 worldMax() const;
};

/// The sky gradient and the background layers, back to front, each cut to what the layers in
/// front of it and the terrain of `art` (when given, drawn next through the same view) leave in
/// sight; opaque shapes are drawn without blending.
/// `hidden`: screen rectangles that opaque drawing after the level covers (a dialog's card).
void paintBackdrop(DrawList& list, const LevelTheme& theme, const LevelView& view, const TerrainArt* art = nullptr,
                   const std::vector<SDL_Rect>& hidden = {});
/// Marks on `cover` what the terrain hides when `paintTerrain` draws it through `view`: each
/// column of pixels below the top of the ground that reaches down out of the view there.
void hideBehindTerrain(ScreenCover& cover, const TerrainArt& art, const LevelView& view);
/// The terrain: posts first, then the pieces from the lowest top up.
void paintTerrain(DrawList& list, const TerrainArt& art, const LevelTheme& theme, const LevelView& view,
                  const std::vector<SDL_Rect>& hidden = {});
/// The posts and chains that hold up the level's hazards (`hazardSupports`), behind the hazards.
void paintSupports(DrawList& list, const std::vector<HazardSupport>& supports, const LevelTheme& theme,
                   const LevelView& view);

/// A still picture of the level in `screen`: sky, layers and terrain, framed on its start and the
/// ground ahead of it. Draws only inside `screen` (the list's clip is narrowed while it draws and
/// given back afterwards).
void paintLevelPicture(DrawList& list, const LevelDefinition& level, const TerrainArt& art, SDL_FRect screen);

/// Draws, off screen, the world rectangle from `worldMin` to `worldMax` of the level whose template
/// is `levelTemplate` (its sky, layers and terrain, the layers placed as from its start) over the
/// whole of `target`. False, leaving `target` as it was, when the engine holds no level of that
/// name or no drawing surface can be made.
bool paintLevelImage(Image& target, const std::string& levelTemplate, Vec2 worldMin, Vec2 worldMax);

}  // namespace tumble
