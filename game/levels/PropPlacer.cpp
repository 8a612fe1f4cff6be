/*
 * Keeps at most one prop on the spot: placing and resetting both go through RemoveProp, which
 * destroys the old one.
 */
#include "game/levels/PropPlacer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"

namespace tumble {

void PropPlacer::Choose() {
  OnChoose.raise(*this);
}

void PropPlacer::PlaceProp(Prop* p) {
  RemoveProp();
  if (p) p->transform().setPosition(transform().position());
  currentProp = p;
}

void PropPlacer::RemoveProp() {
  if (currentProp) destroy(currentProp->object());
  currentProp = nullptr;
}

void PropPlacer::ResetProp() {
  if (!currentProp) return;
  // The id is read first because RemoveProp destroys its holder; without a gameController the spot
  // stays empty.
  int id = currentProp->id;
  RemoveProp();
  if (gameController) gameController->placeProp(id, *this);
}

void PropPlacer::Show() { object().setActive(true); }
void PropPlacer::Hide() { object().setActive(false); }

}  // namespace tumble
