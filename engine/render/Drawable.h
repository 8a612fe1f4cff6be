#pragma once
// Base of what the renderer draws in the world (sprites, particles, trails): registered with the
// renderer while enabled, drawn back to front by `sortingOrder`.
#include "engine/core/Behaviour.h"

namespace tumble {

class Camera;
class DrawList;
class Renderer;

class Drawable : public Behaviour {
 public:
  /// Higher draws later, over lower.
  int sortingOrder = 0;

  /// Adds this frame's triangles to `list`.
  virtual void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) = 0;

 protected:
  void engineEnable() override;
  void engineDisable() override;
};

}  // namespace tumble
