/*
 * Swaps in a renderer sprite by name as the override; an empty name clears it.
 */
#include "engine/ui/UIImage.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace tumble {

void UIImage::setOverrideSprite(const std::string& name) {
  override_ = name.empty() ? nullptr : Engine::current().service<Renderer>().sprites().get(name);
}

}  // namespace tumble
