/*
 * Converts between screen pixels and centred design units, and enlists the root with the UI system
 * while it is enabled.
 */
#include "engine/ui/UIRoot.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"

namespace tumble {

float UIRoot::scale() const {
  Vec2 s = Renderer::screenSize();
  // The smaller ratio fits the whole design: a 1920 × 720 window gives min(1.5, 1) = 1, so size()
  // is 1920 × 720. The floor keeps later divisions from hitting zero.
  return std::max(1e-6f, std::min(s.x / designSize.x, s.y / designSize.y));
}

Vec2 UIRoot::size() const { return Renderer::screenSize() / scale(); }

Vec2 UIRoot::toScreen(Vec2 p) const {
  Vec2 s = Renderer::screenSize();
  float k = scale();
  return {s.x * 0.5f + p.x * k, s.y * 0.5f - p.y * k};
}

Vec2 UIRoot::fromScreen(Vec2 screen) const {
  Vec2 s = Renderer::screenSize();
  float k = scale();
  return {(screen.x - s.x * 0.5f) / k, (s.y * 0.5f - screen.y) / k};
}

void UIRoot::onEnable() { Engine::current().service<UISystem>().addRoot(*this); }

void UIRoot::onDisable() {
  if (auto* ui = Engine::current().findService<UISystem>()) ui->removeRoot(*this);
}

}  // namespace tumble
