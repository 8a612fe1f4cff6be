#pragma once
// The cable a scattered obstacle hangs by: a line from its middle straight up, out of any view,
// whichever way the obstacle is turned. Drawn behind the terrain, which hides it where ground lies
// above the obstacle.
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace tumble {

class HangingCable : public Drawable {
 public:
  /// World units.
  float length = 120;
  float width = 0.09f;
  Color color = Color::fromHex("#3d444e8c");

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;
};

}  // namespace tumble
