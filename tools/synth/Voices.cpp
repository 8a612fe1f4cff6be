#include <algorithm>
#include <cmath>

#include "tools/synth/Sounds.h"

namespace tumble::synth {

namespace {

// A vowel as four resonances of the throat and mouth: centre (Hz), bandwidth (Hz), gain.
struct Formant {
  double hz, width, gain;
};
struct Vowel {
  Formant f[4];
};

// A cartoon voice is small and high: the formants of a child's vowels.
constexpr Vowel kAh{{{980, 120, 1.0}, {1480, 140, 0.75}, {2950, 220, 0.35}, {3950, 260, 0.18}}};
constexpr Vowel kOh{{{560, 90, 1.0}, {950, 110, 0.6}, {2700, 200, 0.25}, {3700, 260, 0.12}}};
constexpr Vowel kOo{{{400, 80, 1.0}, {850, 100, 0.45}, {2600, 200, 0.18}, {3600, 260, 0.08}}};

Vowel mix(const Vowel& a, const Vowel& b, double k) {
  Vowel v{};
  for (int i = 0; i < 4; ++i)
    v.f[i] = {a.f[i].hz + (b.f[i].hz - a.f[i].hz) * k, a.f[i].width + (b.f[i].width - a.f[i].width) * k,
              a.f[i].gain + (b.f[i].gain - a.f[i].gain) * k};
  return v;
}

// Voiced sound: a buzzing glottal source with a breath of noise, shaped by the vowel's resonances.
class Voice {
 public:
  explicit Voice(Rng& rng) : rng_(rng) {}
  float step(double pitchHz, const Vowel& vowel, float breath) {
    double p = phase_.step(pitchHz);
    float source = -saw(p, phase_.increment());
    source = tilt_.lowPass(source, 2500) * 0.6f + source * 0.4f;
    float air = rng_.noise() * breath;
    float out = 0;
    for (int i = 0; i < 4; ++i) {
      const Formant& f = vowel.f[i];
      filters_[i].bandPass(f.hz, f.hz / f.width);
      out += filters_[i].process(source + air) * static_cast<float>(f.gain);
    }
    return out;
  }

 private:
  Rng& rng_;
  Phase phase_;
  OnePole tilt_;
  Biquad filters_[4];
};

}  // namespace

Signal scream(uint64_t seed, const ScreamShape& shape) {
  Rng rng(seed);
  const double length = shape.length;
  Signal s(samples(length));
  Voice voice(rng);
  double jitter = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    // Shoots up into the scream, then sags a little as the breath runs out.
    double pitch = shape.baseHz + shape.riseHz * (1 - std::exp(-t / 0.05)) -
                   shape.sagHz * std::max(0.0, t - 0.15) / (length - 0.15);
    double vibratoDepth = 0.012 + shape.vibrato * std::min(1.0, t / 1.2);
    pitch *= 1 + vibratoDepth * std::sin(kTwoPi * shape.vibratoHz * t);
    jitter = 0.995 * jitter + 0.005 * rng.noise();
    pitch *= 1 + 0.6 * jitter;
    double turn = std::max(0.0, (t - shape.vowelTurn) / (length - shape.vowelTurn));
    Vowel v = mix(kAh, shape.endsInOo ? kOo : kOh, turn * 0.6);
    float env = gate(t, 0.06, length - 0.4, length) *
                static_cast<float>(1 + 0.08 * std::sin(kTwoPi * shape.vibratoHz * t + 1));
    s[i] = voice.step(pitch, v, 0.12f) * env;
  }
  normalise(s, 1);
  saturate(s, 1.8f);  // a throat pushed to its limit
  finishOneShot(s, 0.005, 0.05);
  return s;
}

Signal ouch(uint64_t seed, const OuchShape& shape) {
  Rng rng(seed);
  const double voicedEnd = shape.voicedEnd, chStart = voicedEnd + 0.02, length = chStart + 0.16;
  Signal s(samples(length));
  Voice voice(rng);
  Biquad hiss, hissTop;
  hiss.bandPass(3300 + rng.range(-150, 150), 1.6);
  hissTop.highPass(2200, 0.7);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = at(i);
    float out = 0;
    if (t < voicedEnd) {
      // "Ow": a yelp that jumps up and falls away while the mouth closes from "ah" to "oo".
      double peakHz = shape.startHz + shape.jumpHz;
      double pitch = t < 0.06 ? shape.startHz + shape.jumpHz * (t / 0.06)
                              : peakHz - shape.fallHz * (t - 0.06) / (voicedEnd - 0.06);
      double k = std::clamp((t - 0.05) / (voicedEnd - 0.08), 0.0, 1.0);
      Vowel v = k < 0.5 ? mix(kAh, kOh, k * 2) : mix(kOh, kOo, (k - 0.5) * 2);
      out = voice.step(pitch, v, 0.08f) * gate(t, 0.015, voicedEnd - 0.08, voicedEnd);
    }
    // "ch": a burst of hiss after a tiny stop.
    float n = rng.noise();
    float ch = (hiss.process(n) * 1.2f + hissTop.process(n) * 0.5f) * hit(t - chStart, 0.008, 0.04) * shape.ch;
    s[i] = out + ch;
  }
  finishOneShot(s);
  return s;
}

}  // namespace tumble::synth
