#include "engine/ui/UICollider.h"

#include "engine/core/SceneObject.h"

namespace tumble {

UIRect UICollider::localArea() const {
  if (area) return *area;
  if (auto* w = getComponent<Widget>()) return w->rect();
  return {};
}

}  // namespace tumble
