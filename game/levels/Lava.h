#pragma once
// Molten rock along the top of a terrain piece: a doll part that lands on it is burnt, as a saw
// cuts (the part's least damage and more the harder it came down), and thrown back up with a share
// of its landing speed, so a doll skips across the lava in ever smaller hops and comes to rest on
// it in the end. Other bodies land on it as on any ground.
#include "engine/core/Behaviour.h"

namespace tumble {

class Lava : public Behaviour {
 public:
  /// Share of the landing speed a part is thrown back up with.
  static constexpr float kThrowBack = 0.7f;
  /// Landing speed (units/s, into the surface) below which a part only burns.
  static constexpr float kLeastHop = 5;
  /// The effect shown where a part lands, and for how long (game seconds).
  static constexpr const char* kSplash = "LavaSplash";
  static constexpr float kSplashTime = 1.5f;

  /// The upward speed a part landing at `speedIn` units/s is thrown back with (0: none).
  static float throwBack(float speedIn);
  /// The burn of a landing: the part's least damage and `speed` × its damage multiplier, rounded.
  static int burn(int minDamage, float speed, float partDamageMulti);

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace tumble
