#pragma once
// Molten rock along the top of a terrain piece. Whatever lands on it is thrown back up: the first
// `kPops` times a body touches it, at least `kPop` units/s (the rock spits it out); after that
// with a share of its landing speed only, so a doll or a wreck skips across the lava in ever
// smaller hops and comes to rest on it in the end. A doll part is burnt at every landing as a saw
// cuts: the part's least damage and more the harder it came down.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Rigidbody;

class Lava : public Behaviour {
 public:
  /// Share of the landing speed a body is thrown back up with.
  static constexpr float kThrowBack = 0.7f;
  /// Landing speed (units/s, into the surface) below which a body is not thrown back.
  static constexpr float kLeastHop = 5;
  /// How many touches of a body spit it out, and how fast at least (units/s).
  static constexpr int kPops = 3;
  static constexpr float kPop = 10;
  /// The effect shown where a body lands, and for how long (game seconds).
  static constexpr const char* kSplash = "LavaSplash";
  static constexpr float kSplashTime = 1.5f;

  /// The upward speed a body landing at `speedIn` units/s is thrown back with (0: none), when it
  /// has touched the lava `touches` times before.
  static float throwBack(float speedIn, int touches);
  /// The burn of a landing: the part's least damage and `speed` × its damage multiplier, rounded.
  static int burn(int minDamage, float speed, float partDamageMulti);

  void onCollisionEnter(const Collision& collision) override;

 private:
  /// How often each body has touched the lava; bodies that are gone drop out.
  int touch(Rigidbody& body);
  struct Touches {
    Ref<Rigidbody> body;
    int count;
  };
  std::vector<Touches> touches_;
};

}  // namespace tumble
