/*
 * Turns a screen tap into a choice of prop placer. The tap listener lives only while the component
 * is enabled, and each tap casts a ray from the tapped world point through the placer layers.
 */
#include "game/levels/IngameRaycastProp.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/levels/PropPlacer.h"

namespace tumble {

void IngameRaycastProp::onEnable() {
  // The listener captures this object, so it must be removed in onDisable.
  tapListener_ = Engine::current().service<UISystem>().screenTapped.add([this](Vec2) { InteractScreen(); });
}

void IngameRaycastProp::onDisable() {
  // The lookup may find no UI system, for instance during shutdown; then there is nothing to
  // unregister from.
  if (UISystem* ui = Engine::current().findService<UISystem>()) ui->screenTapped.remove(tapListener_);
  tapListener_ = 0;
}

void IngameRaycastProp::InteractScreen() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Vec3 at = camera->screenToWorld(Engine::current().service<Input>().lastTouchPosition());
  // The tapped point on the camera's own plane, so the ray starts in front of every placer.
  at.z = camera->transform().position().z;
  for (const RaycastHit& hit : Physics::raycastAll(at, transform().forward(), kRayLength, propPlacerMask)) {
    if (!hit.collider) continue;
    if (PropPlacer* placer = hit.collider->object().getComponent<PropPlacer>()) {
      placer->Choose();
      // Stops at the first placer found, so one tap opens one list.
      return;
    }
  }
}

}  // namespace tumble
