#include "game/kits/Missile.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/GameRun.h"
#include "game/data/PlayerPersistentData.h"
#include "game/kits/Blast.h"

namespace tumble {

int Missile::useKit() {
  --useCount;
  startRoutine(coroLaunch());
  return useCount;
}

// The rocket's own sounds, laid on top of what it does: the rush of its launch and its blast, on
// the scene's shared blast source, heard from where the rocket is.
void Missile::playOnShared(const char* clipName) const {
  if (!PlayerPersistentData::Sound()) return;
  AudioSource* source = run ? run->explodeAudio.get() : nullptr;
  if (auto clip = Engine::current().resources().get<AudioClip>(clipName, true); clip && source)
    source->playOneShotAt(clip, transform().position().x);
}

Routine Missile::coroLaunch() {
  if (trailRenderer) trailRenderer->object().setActive(true);
  playOnShared("LaunchWhoosh");
  float elapsed = 0;
  while (elapsed < launchDuration) {
    if (rigidbody) rigidbody->addForce(Vec3::up() * launchForce * Time::timeScale());
    elapsed += Time::deltaTime();
    co_await nextFixedStep();
    if (blownUp_) co_return;  // another thrust ended first and blew the missile up
  }
  Detach();
  BlowUp();
}

void Missile::BlowUp() {
  if (blownUp_) return;
  blownUp_ = true;
  Vec3 centre = transform().position();
  blast::push(centre, blastDef.blowRadius, blastDef.blowForce, &object());
  blast::showEffect(centre);
  blast::shake(blastDef.shakeDuration, blast::kKitShake);
  playOnShared("Explosion");
  OnUsedUp.raise();
  destroy(object());
}

}  // namespace tumble
