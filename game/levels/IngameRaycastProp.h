#pragma once
// The tap of the props view: a tap on the game screen that lands on a shown prop placer opens the
// list of props for that placer. The ray runs from the tapped point along this object's forward
// axis, so the object faces into the screen (the level's own orientation).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"
#include "game/core/Layers.h"

namespace tumble {

class IngameRaycastProp : public Behaviour {
 public:
  /// Layers the placers lie on.
  LayerMask propPlacerMask = LayerMask::of(layers::kPropPlacer);
  /// Length of the ray, world units.
  static constexpr float kRayLength = 100;

  /// Handles a tap on the game screen at the last touch position.
  void InteractScreen();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  uint64_t tapListener_ = 0;
};

}  // namespace tumble
