#pragma once
// What a player can touch on the screen now: the widgets a tap reaches and the lists a drag
// scrolls. Finding them asks the UI where a tap would land, which lays the screens out as a tap
// does: ask only in the frame a press comes in, before the UI takes it (so the play is the one
// the press alone would give).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/monkey/DrawnWidgets.h"

namespace tumble {

class UISystem;

struct TapTarget {
  Ref<SceneObject> object;
  Vec2 point;  ///< screen pixels: the middle of its tap area
};

struct DragArea {
  Ref<SceneObject> object;
  ScreenBox box;  ///< where a press reaches the list, screen pixels
  bool vertical = true;
};

/// Every drawn object with an enabled tap area whose middle a tap reaches (nothing covers it).
std::vector<TapTarget> reachableWidgets(UISystem& ui);
/// Every drawn scroll view a press in its middle reaches.
std::vector<DragArea> dragAreas(UISystem& ui);

}  // namespace tumble
