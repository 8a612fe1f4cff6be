/*
 * Registers a drawable after its base is enabled and unregisters it before the base is disabled,
 * tolerating an absent renderer then.
 */
#include "engine/render/Drawable.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace tumble {

void Drawable::engineEnable() {
  Behaviour::engineEnable();
  Engine::current().service<Renderer>().addDrawable(*this);
}

void Drawable::engineDisable() {
  if (auto* r = Engine::current().findService<Renderer>()) r->removeDrawable(*this);
  Behaviour::engineDisable();
}

}  // namespace tumble
