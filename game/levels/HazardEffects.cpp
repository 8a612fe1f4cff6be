/*
 * Lets hazards make sounds, show meteor impacts and set off bombs without checking first: a null
 * source or clip, a scene with no particle manager or an object with no bomb simply yields
 * nothing.
 */
#include "game/levels/HazardEffects.h"
#include "game/data/PlayerPersistentData.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "game/fx/GameParticlesManager.h"
#include "game/kits/Bomb.h"

namespace tumble::hazard {

bool soundOn() { return PlayerPersistentData::Sound(); }

bool slowOn() { return PlayerPersistentData::Slow(); }

void playOnce(AudioSource* source, const std::shared_ptr<AudioClip>& clip) {
  if (source && clip && soundOn()) source->playOneShot(clip);
}

void playOnceAt(AudioSource* source, const std::shared_ptr<AudioClip>& clip, const Vec3& at) {
  // Only `at.x` is handed on, so height and depth do not matter.
  if (source && clip && soundOn()) source->playOneShotAt(clip, at.x);
}

void showMeteorEffect(const Vec3& position) {
  if (GameParticlesManager* particles = GameParticlesManager::inScene()) particles->showMeteorParticle(position);
}

bool setOffBomb(SceneObject& o) {
  Bomb* bomb = o.getComponent<Bomb>();
  if (!bomb) return false;
  // True means a kit was found and told to blow up, whatever came of it.
  bomb->BlowUp();
  return true;
}

}  // namespace tumble::hazard
