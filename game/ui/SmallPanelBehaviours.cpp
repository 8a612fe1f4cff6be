/*
 * Small independent panel behaviours that mostly switch scene objects on or off and skip
 * references that are unset. ButtonAutoPosition is the exception: it carries a world position
 * through screen and canvas space into its button's parent space.
 */
#include "game/ui/SmallPanelBehaviours.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace tumble {

void Button_Act::update() {
  if (button && image) button->setActive(image->activeSelf());
}

void ButtonAutoPosition::start() {
  Camera* camera = Camera::main();
  UIRoot* root = canvasButton ? canvasButton->root() : nullptr;
  if (!camera || !root || !sceneObject) return;
  Vec2 design = root->fromScreen(camera->worldToScreen(sceneObject->transform().position()));
  Transform* parent = canvasButton->transform().parent();
  Vec2 local = design;
  // Local positions count from the parent, so the root position is converted back through it;
  // without a parent widget the root coordinates are used as they are.
  if (Widget* p = parent ? parent->object().getComponent<Widget>() : nullptr) local = p->toRoot().invert(design);
  // Anchors are cleared first, since the layout would otherwise move the button back.
  canvasButton->clearAnchors();
  Vec3 at = canvasButton->transform().localPosition();
  canvasButton->transform().setLocalPosition({local.x, local.y, at.z});
}

void CanvasScript::ActivateObject() {
  if (objectToActivate) objectToActivate->setActive(!objectToActivate->activeSelf());
}

void Change_False::update() { object().setActive(false); }

void ClosePnael::Close() {
  if (game) game->setActive(false);
}

void AgainScripts::onEnable() {
  if (againImg) againImg->setActive(true);
}

void AgainScripts::onDisable() {
  if (againImg) againImg->setActive(false);
}

}  // namespace tumble
