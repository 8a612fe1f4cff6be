#pragma once
// Showing and hiding the scene objects the game holds by handle; a handle to nothing is skipped.
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tumble {

inline void setShown(const Ref<SceneObject>& o, bool shown) {
  if (o) o->setActive(shown);
}

}  // namespace tumble
