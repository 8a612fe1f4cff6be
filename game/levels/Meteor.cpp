/*
 * Shows the meteor effect where the rock is at the moment of contact, then sets off the blast
 * through BlowUp.
 */
#include "game/levels/Meteor.h"

#include "engine/core/SceneObject.h"
#include "game/levels/HazardEffects.h"

namespace tumble {

void Meteor::onContact(const Collision&) {
  hazard::showMeteorEffect(transform().position());
  BlowUp();
}

}  // namespace tumble
