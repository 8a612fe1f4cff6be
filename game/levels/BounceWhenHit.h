#pragma once
// A bumper: a doll part that strikes it is kicked away from the point of contact with a "boing";
// everything else bounces off by physics alone.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class AudioClip;
class AudioSource;

class BounceWhenHit : public Behaviour {
 public:
  /// Impulse given to the part.
  float force = 40;
  Ref<AudioSource> ballAudio;
  std::shared_ptr<AudioClip> bounceClip;

  void onCollisionEnter(const Collision& collision) override;

 protected:
  void awake() override;
};

}  // namespace tumble
