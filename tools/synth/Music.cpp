/*
 * Composes a looping eight-bar tune from tables of notes and chords. Small instrument functions
 * each render one note or drum hit as its own signal, and the sequencer mixes these into four
 * layers at positions counted in eighths. The layers are then summed and folded into the loop.
 * Drum hits are rendered once and reused at varying gain, while pitched notes are rendered anew
 * each time. One generator serves both the drum noise and the level variations, so the order of
 * calls is part of the result.
 */
#include <algorithm>
#include <cmath>

#include "tools/synth/Sounds.h"

namespace tumble::synth {

namespace {

constexpr double kBpm = 128;
// An eighth is half a beat, 0.234375 s here, so eight bars of eight last exactly 15 s.
constexpr double kEighth = 30.0 / kBpm;  // seconds
constexpr int kBars = 8;

// Twelve steps double the frequency: 69 is 440 Hz and 81 is 880 Hz.
double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
// Rounding the whole position, not one eighth, keeps errors from adding up: eighth 1 is sample
// 5168, yet eighth 64 is 330750, not 64 * 5168 = 330752.
size_t eighthAt(double eighths) { return samples(eighths * kEighth); }

// A bright plucked lead with a touch of vibrato on held notes.
Signal lead(int note, double seconds, float velocity) {
  Signal s(samples(seconds + 0.08));
  Phase a, b;
  OnePole tone;
  double hz = midiHz(note);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // Vibrato is off until 0.15 s and at full depth from 0.25 s, so a one-eighth note, released at
    // 0.21 s, never reaches full depth while held.
    double vib = 1 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, std::max(0.0, (t - 0.15) / 0.1));
    double f = hz * vib;
    float v = triangle(a.step(f)) * 0.7f + pulse(b.step(f), f / kRate, 0.25) * 0.3f;
    float env = std::min(1.0f, static_cast<float>(t / 0.005)) * (0.6f + 0.4f * decay(t, 0.08));
    if (t > seconds) env *= std::max(0.0f, 1 - static_cast<float>((t - seconds) / 0.08));
    s[i] = tone.lowPass(v, 3500) * env * velocity;
  }
  return s;
}

// A round, plucky bass: its brightness falls right after each note starts.
Signal bass(int note, double seconds, float velocity) {
  Signal s(samples(seconds + 0.03));
  Phase a, sub;
  Biquad filter;
  double hz = midiHz(note);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    filter.lowPass(300 + 1400 * std::exp(-t / 0.06), 1.2);
    float v = filter.process(pulse(a.step(hz), hz / kRate)) * 0.7f + sine(sub.step(hz)) * 0.5f;
    float env = gate(t, 0.004, seconds, seconds + 0.03) * (0.7f + 0.3f * decay(t, 0.1));
    s[i] = v * env * velocity;
  }
  return s;
}

// A short off-beat chord stab.
Signal stab(const int (&notes)[3], float velocity) {
  Signal s(samples(0.16));
  Phase p[3];
  OnePole soft;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    float v = 0;
    for (int k = 0; k < 3; ++k) {
      double hz = midiHz(notes[k]);
      v += saw(p[k].step(hz), hz / kRate);
    }
    // Dividing by 3 keeps the three summed saws at the level of one.
    s[i] = soft.lowPass(v, 1600) * hit(t, 0.003, 0.05) * velocity / 3;
  }
  return s;
}

Signal kick() {
  Signal s(samples(0.3));
  Phase p;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    s[i] = sine(p.step(48 + 110 * std::exp(-t / 0.03))) * hit(t, 0.001, 0.1);
  }
  return s;
}

// Takes one value per sample from the caller's generator, so changing the length here shifts every
// random level drawn afterwards.
Signal snare(Rng& rng) {
  Signal s(samples(0.22));
  Biquad band;
  band.bandPass(1900, 0.8);
  Phase body;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    s[i] = band.process(rng.noise()) * hit(t, 0.001, 0.07) * 1.6f + sine(body.step(190)) * hit(t, 0.001, 0.04) * 0.5f;
  }
  return s;
}

Signal hat(Rng& rng, double tau) {
  // Five time constants bring the decay below 1 percent before the buffer ends.
  Signal s(samples(tau * 5));
  Biquad high;
  high.highPass(7000, 0.8);
  for (size_t i = 0; i < s.size(); ++i) s[i] = high.process(rng.noise()) * hit(at(i), 0.0005, tau);
  return s;
}

struct Note {
  double start, length;  // eighths from the start of the bar
  int midi;
};

// The tune: eight bars over C, G, Am, F twice; the last bar turns to G to lead back to the top.
const std::vector<Note> kMelody[kBars] = {
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 83}, {5, 1, 79}, {6, 2, 76}},
    {{0, 1, 74}, {1, 1, 79}, {2, 2, 83}, {4, 1, 81}, {5, 1, 79}, {6, 2, 74}},
    {{0, 1, 76}, {1, 1, 81}, {2, 2, 84}, {4, 1, 83}, {5, 1, 81}, {6, 1, 76}, {7, 1, 79}},
    {{0, 2, 81}, {2, 1, 79}, {3, 1, 77}, {4, 2, 76}, {6, 2, 74}},
    {{0, 1, 76}, {1, 1, 79}, {2, 1, 84}, {3, 1, 88}, {4, 2, 86}, {6, 2, 84}},
    {{0, 1, 83}, {1, 1, 86}, {2, 1, 83}, {3, 1, 79}, {4, 2, 81}, {6, 2, 83}},
    {{0, 2, 84}, {2, 1, 83}, {3, 1, 81}, {4, 2, 76}, {6, 2, 81}},
    {{0, 1, 79}, {1, 1, 77}, {2, 1, 76}, {3, 1, 77}, {4, 2, 79}, {6, 2, 74}},
};

struct Chord {
  int root;
  int voicing[3];
};
// The voicings stay close together so the stabs move by small steps: from kC to kG, 60 and 64 fall
// to 59 and 62 while 67 stays.
constexpr Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {57, 60, 64}}, kF{41, {57, 60, 65}};
// The chord of each half bar.
const Chord* const kHarmony[kBars][2] = {{&kC, &kC}, {&kG, &kG}, {&kAm, &kAm}, {&kF, &kF},
                                         {&kC, &kC}, {&kG, &kG}, {&kAm, &kAm}, {&kF, &kG}};

}  // namespace

Signal menuMusic(uint64_t seed) {
  Rng rng(seed);
  const size_t loop = eighthAt(kBars * 8.0);
  Signal drums, low, mid, top;
  const Signal kickHit = kick();
  const Signal snareHit = snare(rng);
  const Signal closedHat = hat(rng, 0.018), openHat = hat(rng, 0.05);
  // Only ever lowers a level, by up to 12 percent, so the gains passed in are upper limits.
  auto humanise = [&](float v) { return v * static_cast<float>(rng.range(0.88, 1.0)); };
  for (int bar = 0; bar < kBars; ++bar) {
    double b = bar * 8.0;
    for (int e = 0; e < 8; ++e) {
      const Chord& chord = *kHarmony[bar][e / 4];
      size_t at8 = eighthAt(b + e);
      // Kicks fall on beats one and three, with an extra one on the last eighth of bars four and
      // eight.
      if (e == 0 || e == 4 || (e == 7 && bar % 4 == 3)) mixInto(drums, kickHit, at8, 0.9f);
      if (e == 2 || e == 6) mixInto(drums, snareHit, at8, humanise(0.45f));
      mixInto(drums, e % 2 ? openHat : closedHat, at8, humanise(e % 2 ? 0.16f : 0.1f));
      // Bass: root, root, octave, root, octave on a bouncing eighth pattern.
      static const int kBassStep[8] = {0, -1, 0, 12, -1, 0, 12, -1};
      // Negative steps are rests. Step 3 over kC plays 48 + 12 = 60. Holding 0.8 of an eighth plus
      // the 0.03 s release ends each note before the next eighth begins.
      if (kBassStep[e] >= 0) mixInto(low, bass(chord.root + kBassStep[e], kEighth * 0.8, humanise(1)), at8, 0.55f);
      if (e % 2) mixInto(mid, stab(chord.voicing, humanise(1)), at8, 0.5f);
    }
    for (const Note& n : kMelody[bar])
      mixInto(top, lead(n.midi, n.length * kEighth * 0.9, humanise(1)), eighthAt(b + n.start), 0.5f);
  }
  // An echo three eighths behind the lead gives it room.
  const size_t echo = eighthAt(3);
  // Makes room for four more repeats after the last note; wrapLoop() later folds them into the
  // opening.
  top.resize(top.size() + echo * 4, 0.0f);
  // Reading samples that already contain echoes makes the echo repeat, at 0.3, 0.09, 0.027 and so
  // on. The loop must run forwards for this.
  for (size_t i = echo; i < top.size(); ++i) top[i] += top[i - echo] * 0.3f;

  Signal mixBus;
  mixInto(mixBus, drums, 0, 1.0f);
  mixInto(mixBus, low, 0, 1.0f);
  mixInto(mixBus, mid, 0, 1.0f);
  mixInto(mixBus, top, 0, 1.0f);
  // Must come after all layers are mixed, so that the tails of each one carry over the seam.
  wrapLoop(mixBus, loop);
  return mixBus;
}

}  // namespace tumble::synth
