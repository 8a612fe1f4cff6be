/*
 * Sets the bomb off from a use or from a hard enough hit by a moving piece of ground; both end in
 * BlowUp, which takes effect once.
 */
#include "game/kits/Bomb.h"
#include "game/data/PlayerPersistentData.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameRun.h"
#include "game/kits/Blast.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

namespace {
bool soundOn() { return PlayerPersistentData::Sound(); }

bool isGround(const Collision& c) {
  // The mark may sit on the object that was hit or on its body's object. The body is used
  // unchecked, so callers must test it first.
  return (c.object && c.object->getComponent<Ground>()) || c.rigidbody->object().getComponent<Ground>();
}
}  // namespace

void Bomb::start() {
  if (run) explodeAudio = run->explodeAudio;
}

int Bomb::useKit() {
  --useCount;
  BlowUp();
  return useCount;
}

void Bomb::BlowUp() {
  // The bomb lives on until the end of the frame, so a further contact or use in that time could
  // otherwise repeat the blast.
  if (blownUp_) return;
  blownUp_ = true;
  Vec3 centre = transform().position();
  blast::push(centre, blastDef.blowRadius, blastDef.blowForce, &object());
  blast::shake(blastDef.shakeDuration, blast::kKitShake);
  blast::showEffect(centre);
  if (explodeAudio && explosionClip && soundOn()) explodeAudio->playOneShotAt(explosionClip, centre.x);
  destroy(object());
}

void Bomb::onCollisionEnter(const Collision& collision) {
  // Scenery (ground without a body of its own) never sets the bomb off, however hard it lands.
  if (!collision.rigidbody || !isGround(collision)) return;
  float speed = collision.relativeVelocity.length() + collision.rigidbody->velocity().length();
  // The fraction is cut off before a strict comparison: with a triggerForce of 25, a speed of 25.9
  // counts as 25 and does nothing, while 26 sets the bomb off.
  if (blastDef.triggerForce < static_cast<float>(math::truncate(speed))) BlowUp();
}

}  // namespace tumble
