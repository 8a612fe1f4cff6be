/*
 * Generates and shapes sound one sample at a time, then finishes whole signals. Noise, filters and
 * phases carry state from call to call, so each voice needs its own objects, stepped once per
 * sample in order. Oscillators and envelopes are pure functions of the phase or time they are
 * given. The whole-signal operations work in place, apart from `mixInto`, which adds one signal to
 * another.
 */
#include "tools/synth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace tumble::synth {

uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and rounding never
// yields 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

// Dividing by `a0` here saves `process` a division per sample. The sample history is left alone,
// so a filter can be retuned in mid-signal without restarting.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = a1 / a0;
  a2_ = a2 / a0;
}

namespace {
// The upper limit is 9922.5 Hz, short of half the sample rate (11025 Hz), where `sin(w)` and with
// it `alpha` would reach 0 and the filter would stop damping.
double clampHz(double hz) { return std::clamp(hz, 10.0, kRate * 0.45); }
}  // namespace

void Biquad::lowPass(double hz, double q) {
  double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highPass(double hz, double q) {
  double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandPass(double hz, double q) {
  double w = kTwoPi * clampHz(hz) / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older value must move first, or both slots would hold the newest sample.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

float OnePole::lowPass(float x, double hz) {
  // The share of the remaining distance covered in one sample: about 0.082 at 300 Hz.
  double a = 1 - std::exp(-kTwoPi * clampHz(hz) / kRate);
  y_ += a * (x - y_);
  return static_cast<float>(y_);
}

double Phase::step(double hz) {
  double before = phase_;
  inc_ = hz / kRate;
  phase_ += inc_;
  // Keeps only the fraction, so the phase stays precise however long the sound runs.
  phase_ -= std::floor(phase_);
  return before;
}

float sine(double phase) { return static_cast<float>(std::sin(kTwoPi * phase)); }

namespace {
// The polyBLEP correction that rounds off a jump at phase 0.
double blep(double t, double dt) {
  // `t` is the phase and `dt` its step. The correction runs from -1 at the jump to 0 one step
  // later, and from 0 one step before to nearly 1 just ahead of it; elsewhere it is 0.
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

float saw(double phase, double increment) { return static_cast<float>(2 * phase - 1 - blep(phase, increment)); }

float pulse(double phase, double increment, double width) {
  double v = phase < width ? 1.0 : -1.0;
  v += blep(phase, increment);
  // Moves the falling edge to phase 0, where `blep` expects it: phase 0.1 with width 0.3 gives
  // -0.2, wrapped to 0.8.
  double shifted = phase - width;
  shifted -= std::floor(shifted);
  v -= blep(shifted, increment);
  return static_cast<float>(v);
}

float triangle(double phase) { return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); }

// Negative `t` gives silence, so callers can pass `t - start` for a later hit. The decay counts
// from the end of the attack, which makes the two parts meet at 1.
float hit(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return decay(t - attack, tau);
}

float gate(double t, double attack, double releaseStart, double end) {
  if (t < 0 || t >= end) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  if (t < releaseStart) return 1;
  // Reached only with `releaseStart <= t < end`, so the divisor is above 0.
  return static_cast<float>((end - t) / (end - releaseStart));
}

void mixInto(Signal& dst, const Signal& src, size_t offset, float gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

// The fades come after the high-pass because the filter shifts the end samples; the factor 0 then
// puts the first and last sample exactly at rest.
void finishOneShot(Signal& s, double fadeIn, double fadeOut) {
  OnePole dc;
  for (float& x : s) x = dc.highPass(x, 20);
  size_t in = std::min(samples(fadeIn), s.size());
  size_t out = std::min(samples(fadeOut), s.size());
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void wrapLoop(Signal& s, size_t length) {
  // The modulo lets a tail longer than the loop wrap more than once: with length 100, sample 250
  // lands on 50. `length` must be above 0.
  for (size_t i = length; i < s.size(); ++i) s[(i - length) % length] += s[i];
  s.resize(length);
  double mean = 0;
  for (float x : s) mean += x;
  mean /= static_cast<double>(s.size());
  for (float& x : s) x -= static_cast<float>(mean);
}

// `s` must hold at least `length` samples, or the unsigned difference wraps to a huge count.
void crossfadeLoop(Signal& s, size_t length) {
  size_t fade = s.size() - length;
  for (size_t i = 0; i < fade; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(fade);
    // At `i` = 0 this is purely `s[length]`, the sample that followed `s[length - 1]` in the
    // render, so the jump back continues the signal.
    s[i] = s[i] * k + s[length + i] * (1 - k);
  }
  s.resize(length);
  wrapLoop(s, length);  // nothing left past the end: only the mean goes
}

void cutLows(Signal& s, double hz) {
  Biquad a, b;
  // The two q values multiply to about 0.707, the usual 3 dB drop at `hz`.
  a.highPass(hz, 0.54);  // the two sections of a Butterworth response
  b.highPass(hz, 1.31);
  for (float& x : s) x = b.process(a.process(x));
}

void normalise(Signal& s, float peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  // Silence stays silent instead of dividing by 0.
  if (m <= 0) return;
  float g = peak / m;
  for (float& x : s) x *= g;
}

void saturate(Signal& s, float drive) {
  // Dividing by this keeps an input of 1 at 1. With drive 2, an input of 0.5 rises to about 0.79.
  // `drive` must not be 0.
  float norm = std::tanh(drive);
  for (float& x : s) x = std::tanh(x * drive) / norm;
}

}  // namespace tumble::synth
