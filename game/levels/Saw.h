#pragma once
// A spinning saw blade: whatever touches it is dragged along the blade's edge and spun, and a doll
// part scraping along it is cut on every physics step of the contact.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class AudioClip;
class AudioSource;
class SceneObject;

class Saw : public Behaviour {
 public:
  /// The spinning picture of the blade.
  Ref<SceneObject> rotator;
  /// +1 or −1; 0 picks one at random on creation.
  int rotateSide = 0;
  /// Degrees per second.
  float rotateSpeed = 720;
  /// Force and torque applied per physics step of contact.
  float torqueHit = 300;
  Ref<AudioSource> sawAudio;
  std::shared_ptr<AudioClip> sawHitClip;

  /// The cut applied on every step of a contact.
  void slice(const Collision& collision);
  /// A part's cut: its `minDamage` + the contact's speed × its multiplier, to the nearest integer.
  static int sliceDamage(int minDamage, float relativeSpeed, float partDamageMulti);

  void onCollisionEnter(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tumble
