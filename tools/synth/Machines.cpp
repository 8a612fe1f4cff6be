#include <algorithm>
#include <cmath>

#include "tools/synth/Sounds.h"

namespace tumble::synth {

Signal engineLoop(uint64_t seed) {
  Rng rng(seed);
  // Whole cycles of every periodic part fit the loop, so the seam only has to join the noise.
  const double loop = 1.0, preRoll = 0.5, fade = 0.05;
  const double firing = 30;  // exhaust pulses per second at idle
  const size_t n = samples(loop);
  Signal s(samples(preRoll) + n + samples(fade));
  // Each firing slightly different in strength, the same on every turn of the loop.
  double strength[30];
  for (double& k : strength) k = rng.range(0.75, 1.0);
  Phase crank, whine;
  Biquad body, bark, exhaust, rattle;
  body.lowPass(420, 1.1);
  bark.bandPass(190, 1.4);  // the exhaust's note, where a phone's speaker still plays
  exhaust.lowPass(900, 0.8);
  rattle.bandPass(2100, 3);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    double cycle = t * firing;
    auto index = static_cast<size_t>(std::floor(cycle)) % 30;
    double sinceFiring = (cycle - std::floor(cycle)) / firing;
    float pop = hit(sinceFiring, 0.001, 0.009) * static_cast<float>(strength[index]);
    float n1 = rng.noise();
    float raw = saw(crank.step(firing), firing / kRate);
    float tone = body.process(raw) * (0.5f + pop) + bark.process(raw) * (0.4f + 2 * pop);
    float puff = exhaust.process(n1 * pop) * 2.2f;
    float tick = rattle.process(n1) * pop * 0.15f;
    float hum = sine(whine.step(firing * 8)) * 0.04f;
    s[i] = tone + puff + tick + hum;
  }
  // The firing rate itself is felt, not heard: its harmonics carry it.
  cutLows(s, 45);
  s.erase(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(samples(preRoll)));
  crossfadeLoop(s, n);
  return s;
}

Signal explosion(uint64_t seed) {
  Rng rng(seed);
  const double length = 1.9;
  Signal s(samples(length));
  Biquad roar, roar2, sparks;
  sparks.highPass(2500, 0.7);
  Phase boom;
  std::vector<double> pops;
  for (double t = 0.08; t < 1.3;) {
    pops.push_back(t);
    t += rng.range(0.008, 0.06);
  }
  std::vector<float> popGain;
  for (size_t k = 0; k < pops.size(); ++k) popGain.push_back(static_cast<float>(rng.range(0.2, 1.0)));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // The fireball darkens as it rolls away: the roar's cutoff falls from bright to a rumble.
    double cutoff = 120 + 3800 * std::exp(-t / 0.3);
    roar.lowPass(cutoff, 0.9);
    roar2.lowPass(cutoff * 0.5, 0.7);
    float n = rng.noise();
    float body = (roar.process(n) + roar2.process(n) * 1.5f) * hit(t, 0.004, 0.5) * 1.4f;
    // The boom falls from 150 to 55 Hz; its second harmonic keeps it on small speakers.
    double boomPhase = boom.step(55 + 95 * std::exp(-t / 0.12));
    float low = (sine(boomPhase) + 0.45f * sine(2 * boomPhase)) * hit(t, 0.006, 0.4) * 1.0f;
    float crackle = 0;
    for (size_t k = 0; k < pops.size(); ++k)
      crackle += hit(t - pops[k], 0.0003, 0.003) * popGain[k] * static_cast<float>(std::exp(-pops[k] / 0.35));
    float spark = sparks.process(n * crackle) * 1.6f;
    s[i] = body + low + spark;
  }
  normalise(s, 1);
  saturate(s, 2.4f);
  cutLows(s, 45);
  finishOneShot(s, 0.001, 0.08);
  return s;
}

Signal cannonShot(uint64_t seed) {
  Rng rng(seed);
  const double length = 1.0;
  Signal s(samples(length));
  Biquad blast, snap;
  snap.highPass(1800, 0.7);
  Phase boom;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    blast.lowPass(150 + 2600 * std::exp(-t / 0.12), 0.8);
    float n = rng.noise();
    float crack = snap.process(n) * hit(t, 0.0004, 0.01) * 1.3f;
    double boomPhase = boom.step(60 + 90 * std::exp(-t / 0.06));
    float thump = (sine(boomPhase) + 0.4f * sine(2 * boomPhase)) * hit(t, 0.002, 0.2) * 1.2f;
    float smoke = blast.process(n) * hit(t, 0.002, 0.22) * 1.5f;
    s[i] = crack + thump + smoke;
  }
  normalise(s, 1);
  saturate(s, 2.0f);
  cutLows(s, 45);
  finishOneShot(s, 0.001, 0.06);
  return s;
}

Signal sawActive(uint64_t seed) {
  Rng rng(seed);
  const double length = 0.65;
  Signal s(samples(length));
  Phase motor, teeth;
  Biquad whine, grind, grind2;
  whine.bandPass(1250, 3);
  grind.bandPass(3200 + rng.range(-200, 200), 2.5);
  grind2.bandPass(5200, 4);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // The blade bites and slows a little under the load.
    double speed = 1 - 0.16 * (1 - std::exp(-t / 0.15));
    double motorHz = 185 * speed;
    float hum = saw(motor.step(motorHz), motorHz / kRate);
    double toothHz = motorHz * 0.5;
    double tp = teeth.step(toothHz);
    float toothHit = static_cast<float>(std::pow(1 - tp, 6));  // each tooth a sharp bite
    float n = rng.noise();
    float chew = (grind.process(n) * 1.6f + grind2.process(n) * 0.8f) * (0.35f + toothHit);
    float env = gate(t, 0.01, length - 0.22, length);
    s[i] = (whine.process(hum) * 0.8f + hum * 0.12f + chew) * env;
  }
  finishOneShot(s);
  return s;
}

Signal arrowShot(uint64_t seed) {
  Rng rng(seed);
  const double length = 0.42;
  Signal s(samples(length));
  // The bow string: a plucked string (a delay line that smooths itself), tuned low.
  const double stringHz = 150 + rng.range(-6, 6);
  std::vector<float> line(static_cast<size_t>(kRate / stringHz));
  for (float& x : line) x = rng.noise();
  size_t pos = 0;
  Biquad air;
  OnePole dull;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    size_t next = (pos + 1) % line.size();
    float string = line[pos];
    line[pos] = 0.5f * (line[pos] + line[next]) * 0.985f;
    pos = next;
    float twang = dull.lowPass(string, 2200) * decay(t, 0.07) * 0.9f;
    // The whoosh of the arrow leaving: a band of air sweeping down as it flies off.
    air.bandPass(700 + 2600 * std::exp(-t / 0.09), 2.2);
    float whoosh = air.process(rng.noise()) * hit(t - 0.005, 0.03, 0.08) * 1.6f;
    s[i] = twang + whoosh;
  }
  finishOneShot(s);
  return s;
}

Signal fuse(uint64_t seed) {
  Rng rng(seed);
  const double loop = 1.0, fade = 0.05;
  const size_t n = samples(loop);
  Signal s(n + samples(fade));
  Biquad hiss, sparks;
  hiss.bandPass(3000, 0.9);
  sparks.highPass(4000, 0.7);
  OnePole flutter;
  float spark = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // The burning powder sputters: the hiss breathes, and sparks pop out at random.
    float breath = 0.6f + 0.4f * flutter.lowPass(rng.noise(), 9) * 6;
    if (rng.uniform() < 45.0 / kRate) spark = static_cast<float>(rng.range(0.4, 1.0));
    spark *= static_cast<float>(std::exp(-1.0 / (0.004 * kRate)));
    float n1 = rng.noise();
    s[i] = hiss.process(n1) * breath * 0.8f + sparks.process(n1) * spark * 1.4f;
  }
  crossfadeLoop(s, n);
  return s;
}

Signal launchWhoosh(uint64_t seed) {
  Rng rng(seed);
  const double length = 0.75;
  Signal s(samples(length));
  Biquad air, body;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // The band of air sweeps up as the doll leaves and falls away as it goes.
    double sweep = t < 0.22 ? t / 0.22 : std::exp(-(t - 0.22) / 0.18);
    air.bandPass(500 + 1900 * sweep, 1.6);
    body.bandPass(260 + 300 * sweep, 1.1);
    float n = rng.noise();
    float env = gate(t, 0.18, 0.3, length) * static_cast<float>(0.3 + 0.7 * sweep);
    s[i] = (air.process(n) * 1.4f + body.process(n) * 0.9f) * env;
  }
  finishOneShot(s, 0.01, 0.1);
  return s;
}

}  // namespace tumble::synth
