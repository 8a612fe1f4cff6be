/*
 * Keeps the level's placers and restores the level between runs. Awake gathers the placers, and
 * the show, hide, clear, export and reset calls then walk that list, skipping references that have
 * gone empty. A placer added to the tree later is not in the list.
 */
#include "game/levels/Level.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fx/IngameCamera.h"
#include "game/fx/SlowTimeOnHit.h"
#include "game/levels/Arrow.h"
#include "game/levels/ArrowShower.h"
#include "game/levels/ArrowTurret.h"
#include "game/levels/BladeTurret.h"
#include "game/levels/Boxing.h"
#include "game/levels/ExplodingBlade.h"
#include "game/levels/PropPlacer.h"
#include "game/levels/RandomHexagon.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

void Level::awake() {
  // Cleared first, so a repeated awake can't list a placer twice.
  placers.clear();
  for (PropPlacer* p : object().getComponentsInChildren<PropPlacer>(false)) placers.emplace_back(p);
  hidePropPlacers();
  if (Camera* camera = Camera::main()) camera->background = background;
  // Ground objects without a sprite on the same object are left as they are.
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
  // Taken at the start of each run, so an item unlocked during the last run counts as already done
  // in this one.
  specialUnlock.doneFromStart = specialUnlock.hasItemUnlocked();
  for (auto& p : placers)
    if (p) p->ResetProp();
  Scenes& scenes = Engine::current().scenes();
  // The search covers the loaded scenes, not just this level's children, so projectiles parented
  // elsewhere go too.
  for (Arrow* a : scenes.findObjectsOfType<Arrow>()) destroy(a->object());
  for (ExplodingBlade* b : scenes.findObjectsOfType<ExplodingBlade>()) destroy(b->object());
  for (ArrowTurret* t : scenes.findObjectsOfType<ArrowTurret>()) t->ResetObject();
  // The same search also reaches showers and turrets that came from placed props, so these re-arm
  // as well.
  for (ArrowShower* s : scenes.findObjectsOfType<ArrowShower>()) s->allowShoot();
  for (BladeTurret* t : scenes.findObjectsOfType<BladeTurret>()) t->allowShoot();
  for (Boxing* b : scenes.findObjectsOfType<Boxing>()) b->ResetBoxing();
  // The run before may have left a slow-motion spell running; the restart has set normal time.
  for (SlowTimeOnHit* zone : scenes.findObjectsOfType<SlowTimeOnHit>()) zone->rearm();
}

}  // namespace tumble
