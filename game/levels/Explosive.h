#pragma once
// A blast: everything within its `blowRadius` is pushed away (the doll, stopped first, by its hip), the
// camera shakes, the explosion sounds and the explosive's object goes. Stands alone as a crate of
// explosives, is the warhead of blades, meteors and the firework missile, and goes off by itself
// when something strikes it hard enough.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/BlastDef.h"
#include "game/core/InRun.h"

namespace tumble {

class AudioClip;
class AudioSource;
class Rigidbody;

class Explosive : public Behaviour, public InRun {
 public:
  /// The blast, and when it goes off by itself.
  BlastDef blastDef;
  std::shared_ptr<AudioClip> explosionClip;
  Ref<Rigidbody> rigidbody;
  Ref<AudioSource> explodeAudio;

  void BlowUp();
  /// Whether a contact of `speedSum` sets off an explosive that needs `triggerForce`.
  static bool setsOff(float speedSum, float triggerForce);

  void onCollisionEnter(const Collision& collision) override;

 protected:
  void awake() override;
  void start() override;
  /// The contact handler: goes off on a hard enough hit by a body.
  virtual void onContact(const Collision& collision);

 private:
  bool blown_ = false;
};

}  // namespace tumble
