#pragma once
// An orthographic camera looking down the z axis at the x-y plane: `size` is half the screen's
// height in world units, the object's position is the centre of the view. Screen coordinates are
// pixels of the drawing surface from its top-left corner, y down.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tumble {

class Camera : public Component {
 public:
  /// Half the visible height, world units.
  float size = 5;
  /// Colour the frame is cleared to.
  Color background{0.53f, 0.75f, 0.92f, 1};

  /// The first enabled camera, or null.
  static Camera* main();

  /// Screen pixels per world unit at the current screen size.
  float pixelsPerUnit() const;
  Vec2 worldToScreen(const Vec3& world) const;
  /// The world point under a screen point, in the z = 0 plane.
  Vec3 screenToWorld(Vec2 screen) const;
  /// Visible world rectangle: half width and half height.
  Vec2 halfExtents() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace tumble
