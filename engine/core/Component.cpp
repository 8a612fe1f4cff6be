/*
 * Holds the enabled flag and passes its changes on to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace tumble {

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return on_; }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Until then only the flag changes; the engine reads it when it wakes or enables the component.
  if (!awoken_ || !object_->activeInHierarchy()) return;
  Engine::current().componentEnabledChanged(*this);
}

}  // namespace tumble
