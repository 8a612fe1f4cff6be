#include <cmath>

#include "tools/synth/Sounds.h"

namespace tumble::synth {

namespace {
// A loop of `seconds` from a render `fade` longer, its end faded into its start.
Signal loopOf(Signal s, double seconds) {
  crossfadeLoop(s, samples(seconds));
  return s;
}

// A bird far off: a few quick falling whistles.
void chirp(Signal& s, double start, double hz, int notes) {
  Phase p;
  for (int k = 0; k < notes; ++k) {
    double t0 = start + k * 0.09;
    for (size_t i = samples(t0); i < std::min(s.size(), samples(t0 + 0.06)); ++i) {
      double t = at(i) - t0;
      double f = hz * (1.15 - 0.3 * t / 0.06);
      s[i] += sine(p.step(f)) * gate(t, 0.006, 0.03, 0.06) * 0.22f;
    }
  }
}
}  // namespace

Signal wind(uint64_t seed) {
  Rng rng(seed);
  const double loop = 2.0, fade = 0.1;
  Signal s(samples(loop + fade));
  Biquad band, high;
  OnePole body;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // Gusts: slow swells in whole cycles of the loop, so the seam only has to join the noise.
    double gust = 0.65 + 0.25 * std::sin(kTwoPi * 0.5 * t) + 0.1 * std::sin(kTwoPi * 1.5 * t + 1.3);
    band.bandPass(520 + 380 * gust, 0.9);
    high.bandPass(1900 + 700 * gust, 2.5);
    float n = rng.noise();
    s[i] = static_cast<float>(gust) * (band.process(n) * 1.3f + high.process(n) * 0.35f + body.lowPass(n, 260) * 0.8f);
  }
  return loopOf(std::move(s), loop);
}

Signal ambienceOpen(uint64_t seed) {
  Rng rng(seed);
  const double loop = 4.0, fade = 0.2;
  Signal s(samples(loop + fade));
  Biquad breeze;
  OnePole soft;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    double swell = 0.75 + 0.25 * std::sin(kTwoPi * 0.25 * t);
    breeze.bandPass(420 + 160 * swell, 0.7);
    float n = rng.noise();
    s[i] = static_cast<float>(swell) * (breeze.process(n) * 0.5f + soft.lowPass(n, 900) * 0.35f);
  }
  chirp(s, 0.7 + rng.range(0, 0.2), 3400 + rng.range(-200, 200), 3);
  chirp(s, 2.6 + rng.range(0, 0.2), 2900 + rng.range(-200, 200), 2);
  return loopOf(std::move(s), loop);
}

Signal ambienceWorks(uint64_t seed) {
  Rng rng(seed);
  const double loop = 4.0, fade = 0.2;
  Signal s(samples(loop + fade));
  Phase hum, hum2, hum3;
  Biquad air;
  air.bandPass(700, 0.6);
  const double partials[] = {410, 637, 1040};
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // Mains hum in whole cycles of the loop, a room of air, and two far clanks of metal.
    float h = sine(hum.step(100)) * 0.25f + sine(hum2.step(200)) * 0.18f + sine(hum3.step(300)) * 0.08f;
    float clank = 0;
    for (double at0 : {1.3, 3.1})
      for (int k = 0; k < 3; ++k)
        clank += static_cast<float>(std::sin(kTwoPi * partials[k] * (t - at0))) * hit(t - at0, 0.001, 0.12 - 0.03 * k) *
                 0.12f;
    s[i] = h + air.process(rng.noise()) * 0.45f + clank;
  }
  return loopOf(std::move(s), loop);
}

Signal endSting(uint64_t seed) {
  Rng rng(seed);
  const double length = 1.7;
  Signal s(samples(length));
  // Up an arpeggio to a held major chord, bright and short.
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  const double starts[] = {0.0, 0.09, 0.18, 0.27};
  for (int k = 0; k < 4; ++k) {
    Phase a, b;
    double hold = k == 3 ? 1.0 : 0.9 - starts[k];
    for (size_t i = samples(starts[k]); i < s.size(); ++i) {
      double t = at(i) - starts[k];
      double hz = notes[k] * (1 + 0.003 * std::sin(kTwoPi * 5 * t) * std::min(1.0, t / 0.3));
      float v = triangle(a.step(hz)) * 0.7f + pulse(b.step(hz * 2), 2 * hz / kRate, 0.3) * 0.12f;
      s[i] += v * gate(t, 0.006, hold, hold + 0.4) * (0.55f + 0.45f * decay(t, 0.12)) * 0.5f;
    }
  }
  Biquad shimmer;
  shimmer.highPass(5000, 0.7);
  for (size_t i = 0; i < s.size(); ++i) s[i] += shimmer.process(rng.noise()) * hit(at(i) - 0.27, 0.01, 0.25) * 0.15f;
  finishOneShot(s, 0.002, 0.1);
  return s;
}

}  // namespace tumble::synth
