#pragma once
// The gameplay camera: follows the doll, or frames the prop placers while the player places props.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class IngameCamera : public Behaviour {
 public:
  bool propsView = false;
  /// Placers to frame in the props view, filled by the level.
  std::vector<Ref<SceneObject>> loadedPropPlacers;
};

}  // namespace tumble
