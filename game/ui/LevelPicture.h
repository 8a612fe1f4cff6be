#pragma once
// The level list's picture of a level, drawn from the level's own content: its template is built
// out of sight, the sprites of its terrain and hazards are read, and the stretch of the course a
// run crosses (the start, the prop placers, the hazards and the obstacle area) is painted small
// over the level's sky colour. Made once per process and kept in the sprite library under the
// picture's name, so a new level gets its picture without anyone drawing it; a sprite of that
// name defined in content is shown instead.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace tumble {

struct LevelEntry;
struct Sprite;

/// Picture size in pixels; the list shows it at half size.
inline constexpr int kLevelPictureWidth = 400;
inline constexpr int kLevelPictureHeight = 240;

/// The sprite `name` when the library has one, else the level's picture, made now and kept under
/// that name. Null when the level's template is unknown. `redraw` makes it anew from the level as
/// it is now (a level of one's own saved again from the editor).
std::shared_ptr<Sprite> levelPicture(const LevelEntry& level, const std::string& name, bool redraw = false);

}  // namespace tumble
