/*
 * Converts between world units and screen pixels, and keeps the list of enabled cameras, whose
 * front is the main one. Both conversions share `pixelsPerUnit`, so they stay inverse to each
 * other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace tumble {

namespace {
std::vector<Camera*>& enabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera* Camera::main() {
  auto& c = enabledCameras();
  return c.empty() ? nullptr : c.front();
}

// A camera that is disabled and enabled again goes to the back of the list.
void Camera::onEnable() { enabledCameras().push_back(this); }
void Camera::onDisable() { std::erase(enabledCameras(), this); }

// A screen 720 high with size 5 gives 72 pixels per unit; the lower bound avoids dividing by zero.
float Camera::pixelsPerUnit() const { return Renderer::screenSize().y / (2 * std::max(size, 1e-6f)); }

Vec2 Camera::halfExtents() const {
  Vec2 s = Renderer::screenSize();
  float ppu = pixelsPerUnit();
  return {s.x * 0.5f / ppu, s.y * 0.5f / ppu};
}

Vec2 Camera::worldToScreen(const Vec3& world) const {
  Vec2 s = Renderer::screenSize();
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {s.x * 0.5f + (world.x - c.x) * ppu, s.y * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  Vec2 s = Renderer::screenSize();
  Vec3 c = transform().position();
  float ppu = pixelsPerUnit();
  return {c.x + (screen.x - s.x * 0.5f) / ppu, c.y - (screen.y - s.y * 0.5f) / ppu, 0};
}

}  // namespace tumble
