#include "engine/ui/UICollider.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Panel.h"

namespace tumble {

UIRect UICollider::localArea() const {
  if (area) return *area;
  // A clipping panel's region stays on screen while a scroll view moves the panel.
  if (auto* p = getComponent<Panel>(); p && p->clipping) return p->clipRect();
  if (auto* w = getComponent<Widget>()) return w->rect();
  return {};
}

}  // namespace tumble
