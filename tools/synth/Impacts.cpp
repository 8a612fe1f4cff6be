#include <algorithm>
#include <cmath>

#include "tools/synth/Sounds.h"

namespace tumble::synth {

Signal hitThud(uint64_t seed, const ThudShape& shape) {
  Rng rng(seed);
  Signal s(samples(shape.length));
  const double startHz = shape.startHz + rng.range(-8, 8);
  Phase body, knock;
  Biquad slap;
  slap.lowPass(shape.slapHz, 0.9);
  OnePole thump;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // The body's pitch drops fast as the impact squashes it.
    double hz = shape.endHz + (startHz - shape.endHz) * std::exp(-t / shape.squash);
    float tone = sine(body.step(hz)) * hit(t, 0.002, shape.bodyTau);
    // A second, higher knock of the body (a hollow limb, a chest) that small speakers carry.
    float upper = sine(knock.step(hz * shape.knockRatio)) * hit(t, 0.001, shape.bodyTau * 0.6) * shape.knock;
    float n = rng.noise();
    float click = slap.process(n) * hit(t, 0.0005, 0.012);
    float rumble = thump.lowPass(n, 300) * hit(t, 0.003, 0.04) * 2.5f;
    s[i] = tone + upper + click * shape.slap + rumble;
  }
  finishOneShot(s);
  return s;
}

Signal vehicleHit(uint64_t seed, const ThudShape& shape, double ringHz) {
  Signal s = hitThud(seed, shape);
  Rng rng(seed ^ 0x9e3779b97f4a7c15ULL);
  // A panel of the vehicle rings under the knock: two inharmonic partials, quickly damped.
  Phase a, b;
  const double ratio = 1.47 + rng.range(0, 0.2);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    s[i] += (sine(a.step(ringHz)) * 0.28f + sine(b.step(ringHz * ratio)) * 0.16f) * hit(t, 0.001, 0.05);
  }
  finishOneShot(s);
  return s;
}

Signal boneCrack(uint64_t seed) {
  Rng rng(seed);
  Signal s(samples(0.3));
  // A crack is several fractures close together, each a short bright burst.
  struct Snap {
    double at, gain, tau;
  };
  std::vector<Snap> snaps;
  double t0 = 0.004;
  int count = 5 + static_cast<int>(rng.range(0, 4));
  for (int k = 0; k < count; ++k) {
    snaps.push_back({t0, (k == 0 ? 1.0 : rng.range(0.45, 0.85)) * std::pow(0.86, k), rng.range(0.003, 0.007)});
    t0 += rng.range(0.006, 0.02);
  }
  // Its weight lies above the thud it comes with: bright splinters and a woody ring near 2 kHz.
  Biquad bright, splinter, wood, wood2;
  bright.highPass(1500, 0.8);
  splinter.bandPass(3800 + rng.range(-400, 400), 3);
  wood.bandPass(1750 + rng.range(-250, 250), 9);
  wood2.bandPass(1100 + rng.range(-120, 120), 6);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    float env = 0;
    for (const Snap& sn : snaps) env += static_cast<float>(sn.gain) * hit(t - sn.at, 0.0003, sn.tau);
    float n = rng.noise() * env;
    float crackle = bright.process(n) + splinter.process(n) * 1.8f;
    float ring = wood.process(n) * 2.2f + wood2.process(n) * 1.2f;
    s[i] = crackle + ring;
  }
  finishOneShot(s);
  return s;
}

Signal crash(uint64_t seed) {
  Rng rng(seed);
  Signal s(samples(1.1));
  // Inharmonic partials of bent sheet metal, each ringing on its own.
  const double partials[] = {523, 811, 1247, 1733, 2390, 3170};
  Biquad panel[6];
  double panelTau[6], modeHz[6];
  Phase mode[6];
  for (int k = 0; k < 6; ++k) {
    modeHz[k] = partials[k] * rng.range(0.94, 1.06);
    // Raising q with k keeps the upper bands narrow: around 3170 Hz a q of 48 is about 66 Hz wide,
    // where 18 would give 176 Hz.
    panel[k].bandPass(modeHz[k], 18 + 6 * k);
    panelTau[k] = rng.range(0.12, 0.3);
  }
  // Debris: small clattering bits after the main hit.
  std::vector<double> bits;
  // Gaps of 20 to 70 ms are drawn until 0.6 s is reached, so the number of bits depends on the
  // seed.
  for (double t = 0.05; t < 0.6;) {
    bits.push_back(t);
    t += rng.range(0.02, 0.07);
  }
  Biquad rattle, body;
  rattle.bandPass(2600, 2);
  body.lowPass(900, 0.8);
  Phase thud;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    float n = rng.noise();
    float strike = hit(t, 0.001, 0.05);
    float metal = 0;
    for (int k = 0; k < 6; ++k) {
      metal += panel[k].process(n * strike) * decay(t, panelTau[k]) * 3.0f;
      // The panel keeps ringing after the hit, a little out of tune as it bends.
      double bend = 1 + 0.01 * std::sin(kTwoPi * (3 + k) * t);
      metal += sine(mode[k].step(modeHz[k] * bend)) * hit(t, 0.001, panelTau[k] * 1.4) * (0.22f - 0.025f * k);
    }
    float debris = 0;
    // Later bits are quieter: one at 0.3 s peaks at 0.7 / e, about 0.26.
    for (size_t b = 0; b < bits.size(); ++b)
      debris += hit(t - bits[b], 0.0005, 0.006) * static_cast<float>(0.7 * std::exp(-bits[b] / 0.3));
    // The envelope is applied before the filter, so each bit rings on briefly after its burst; the
    // crunch below is shaped after its filter and stops with its envelope.
    float clatter = rattle.process(n * debris) * 2.5f;
    float crunch = body.process(n) * hit(t, 0.002, 0.08) * 1.2f;
    float low = sine(thud.step(55 + 70 * std::exp(-t / 0.04))) * hit(t, 0.002, 0.09) * 0.8f;
    s[i] = metal + clatter + crunch + low;
  }
  finishOneShot(s, 0.001, 0.12);
  return s;
}

Signal bounce(uint64_t seed) {
  Rng rng(seed);
  Signal s(samples(0.55));
  Phase tone, sub;
  const double base = 190 + rng.range(-10, 10);
  OnePole warm;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // Springs up an octave in a flash, then wobbles around it as the wobble dies away.
    double rise = 1 + 0.9 * (1 - std::exp(-t / 0.025));
    // The rise tends to 1.9, so a base of 190 Hz settles near 361 Hz, while the wobble swings it
    // by less than 12 percent, 11 times a second.
    double wobble = 1 + 0.12 * std::sin(kTwoPi * 11 * t) * std::exp(-t / 0.18);
    double hz = base * rise * wobble;
    float env = hit(t, 0.004, 0.16);
    double p = tone.step(hz);
    // Doubling p is harmless because a sine repeats every whole cycle. Halving it would jump at
    // each wrap, so the lower octave keeps a phase of its own.
    float v = sine(p) + 0.2f * sine(2 * p) + 0.35f * triangle(sub.step(hz * 0.5));
    float thump = warm.lowPass(rng.noise(), 400) * hit(t, 0.001, 0.015) * 3.0f;
    s[i] = v * env + thump;
  }
  finishOneShot(s);
  return s;
}

Signal arrowHit(uint64_t seed) {
  Rng rng(seed);
  Signal s(samples(0.42));
  Biquad knock, knock2, tick;
  knock.bandPass(380 + rng.range(-20, 20), 7);
  knock2.bandPass(960 + rng.range(-40, 40), 10);
  tick.highPass(2500, 0.7);
  Phase shaft;
  const double shaftHz = 190 + rng.range(-10, 10);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    float n = rng.noise();
    // The 6 ms burst only excites the filters; the length of the knock comes from their ringing,
    // which the narrow bands sustain.
    float impact = n * hit(t, 0.0003, 0.006);
    float wood = knock.process(impact) * 5.0f + knock2.process(impact) * 3.0f;
    float point = tick.process(impact) * 0.6f;
    // The shaft quivers: a buzzing tone beating at about 28 Hz.
    float quiver = sine(shaft.step(shaftHz)) * static_cast<float>(0.5 + 0.5 * std::cos(kTwoPi * 28 * t)) *
                   hit(t - 0.004, 0.004, 0.11) * 0.4f;
    s[i] = wood + point + quiver;
  }
  finishOneShot(s);
  return s;
}

}  // namespace tumble::synth
