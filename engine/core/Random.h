#pragma once
// Seedable uniform random numbers with the game's range rules: a float range includes both ends,
// an integer range excludes its upper bound. Our own generator and mapping, so a seed gives the
// same sequence on every platform and standard library.
#include <cstdint>

namespace tumble {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  /// The seed last given to `setSeed` (the draws since have moved the state on), for people: a
  /// recording names the seed its session was started with.
  uint64_t seed() const { return seed_; }
  /// Uniform in [min, max], both ends included.
  float range(float min, float max);
  /// Uniform in [min, max); returns min when max <= min.
  int range(int min, int max);
  /// Uniform in [0, 1].
  float value();
  uint64_t next();

  /// The generator's whole state: restoring it replays the same draws from there on.
  struct State {
    uint64_t s0 = 0, s1 = 0;
    bool operator==(const State&) const = default;
  };
  State state() const { return {state_[0], state_[1]}; }
  void setState(const State& s) {
    state_[0] = s.s0;
    state_[1] = s.s1;
  }

  /// The generator of the simulation: everything that decides what happens in the world draws
  /// from it. A recording of the simulation keeps its state and a replay restores it, so a draw
  /// from anywhere else (a screen, a cover, a popup) would make the replay go another way.
  static Random& shared();
  /// The generator of the interface around the simulation (menus, loading covers, popups,
  /// offers): its draws never move `shared()`, so they may come at any moment.
  static Random& ui();
  /// Seeds `shared()` with `seed` and `ui()` with a seed drawn from it.
  static void seedAll(uint64_t seed);

 private:
  uint64_t state_[2]{};
  uint64_t seed_ = 1;
};

}  // namespace tumble
