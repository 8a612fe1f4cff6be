#include "game/levels/Level.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/IngameCamera.h"
#include "game/levels/PropPlacer.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

void Level::awake() {
  placers.clear();
  for (PropPlacer* p : object().getComponentsInChildren<PropPlacer>(false)) placers.emplace_back(p);
  hidePropPlacers();
  if (Camera* camera = Camera::main()) camera->background = background;
  for (Ground* g : object().getComponentsInChildren<Ground>(false))
    if (auto* sprite = g->object().getComponent<SpriteRenderer>()) sprite->color = Color{75 / 255.0f, 76 / 255.0f, 78 / 255.0f, 1};
}

void Level::exportPropPlacers(IngameCamera* ic) {
  if (!ic) return;
  for (auto& p : placers)
    if (p) ic->loadedPropPlacers.emplace_back(&p->object());
}

void Level::showPropPlacers() {
  for (auto& p : placers)
    if (p) p->Show();
}

void Level::hidePropPlacers() {
  for (auto& p : placers)
    if (p) p->Hide();
}

void Level::clearProps() {
  for (auto& p : placers)
    if (p) p->RemoveProp();
}

void Level::ResetLevel() {
  specialUnlock.doneFromStart = specialUnlock.hasItemUnlocked();
  for (auto& p : placers)
    if (p) p->ResetProp();
}

}  // namespace tumble
