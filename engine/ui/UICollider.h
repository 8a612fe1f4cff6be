#pragma once
// The area of an object that takes taps. Only objects with an enabled collider are hit; a button
// without one (or with it disabled) lets taps through to what is below.
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/Widget.h"

namespace tumble {

class UICollider : public Component {
 public:
  /// In the object's local space; unset, the rectangle of the widget on the object (the clip
  /// region of a clipping panel).
  std::optional<UIRect> area;

  /// The area in local space (empty when there is neither an area nor a widget).
  UIRect localArea() const;
};

}  // namespace tumble
