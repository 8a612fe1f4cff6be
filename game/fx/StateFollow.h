#pragma once
// Hides its object once another object has been hidden (a marker that goes with its button, say).
// It never shows it again: a hidden object runs no frames.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class StateFollow : public Behaviour {
 public:
  /// The object watched; none watches nothing.
  Ref<SceneObject> FollowObject;

 protected:
  void update() override;
};

}  // namespace tumble
