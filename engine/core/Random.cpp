/*
 * Expands a seed into two state words and steps them with shifts and xors; float and integer draws
 * share that stream, so their order matters.
 */
#include "engine/core/Random.h"

namespace tumble {

static uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::setSeed(uint64_t seed) {
  seed_ = seed;
  // Each call advances the local seed, so the two words differ and can't both be zero, a state
  // next() would never leave.
  state_[0] = splitmix(seed);
  state_[1] = splitmix(seed);
}

uint64_t Random::next() {  // xorshift128+
  uint64_t s1 = state_[0];
  const uint64_t s0 = state_[1];
  state_[0] = s0;
  s1 ^= s1 << 23;
  state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return state_[1] + s0;
}

float Random::value() {
  // 24 bits over 2^24 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(next() >> 40) / 16777215.0f;
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int max) {
  // An empty range takes no draw, so the state stays put.
  if (max <= min) return min;
  // Widened first, as max - min can overflow int: -2000000000 to 2000000000 spans 4000000000.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

Random& Random::shared() {
  static Random r(1);
  return r;
}

Random& Random::ui() {
  static Random r(2);
  return r;
}

void Random::seedAll(uint64_t seed) {
  shared().setSeed(seed);
  // Another sequence than the simulation's, still the same for the same seed.
  ui().setSeed(Random(seed ^ 0x5D1A7E0C3B2F4968ull).next());
}

}  // namespace tumble
