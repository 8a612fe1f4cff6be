#pragma once
// The building blocks of the sound synthesiser: a seeded noise source, filters, oscillators,
// envelopes and whole-signal operations. Everything is deterministic for a given seed.
#include <cmath>
#include <cstdint>
#include <vector>

namespace tumble::synth {

/// Samples per second of every generated sound.
inline constexpr int kRate = 22050;
inline constexpr double kTwoPi = 6.283185307179586;

using Signal = std::vector<float>;

/// Samples in `seconds`.
inline size_t samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
/// Seconds at sample `i`.
inline double at(size_t i) { return static_cast<double>(i) / kRate; }

/// A small fast generator of our own (splitmix64), so a seed gives the same sound everywhere.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  /// Uniform in [0, 1).
  double uniform();
  /// Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  /// White noise in [-1, 1).
  float noise() { return static_cast<float>(uniform() * 2 - 1); }

 private:
  uint64_t state_;
};

/// A second-order filter (the usual cookbook designs); coefficients may change every sample
/// for sweeps.
class Biquad {
 public:
  void lowPass(double hz, double q = 0.7071);
  void highPass(double hz, double q = 0.7071);
  /// Peak gain 1 at `hz`; `q` is centre over bandwidth.
  void bandPass(double hz, double q);
  float process(float x);

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A one-pole low-pass; `hz` may change every sample.
class OnePole {
 public:
  float lowPass(float x, double hz);
  /// The input minus its low-passed part.
  float highPass(float x, double hz) { return x - lowPass(x, hz); }

 private:
  double y_ = 0;
};

/// A phase that advances by a frequency each sample; the oscillators read it.
class Phase {
 public:
  /// Advances by `hz` and returns the phase before the step, in [0, 1).
  double step(double hz);
  double value() const { return phase_; }
  double increment() const { return inc_; }

 private:
  double phase_ = 0;
  double inc_ = 0;
};

float sine(double phase);
/// Band-limited sawtooth, rising from -1 to 1 (polyBLEP edges).
float saw(double phase, double increment);
/// Band-limited square with duty cycle `width`.
float pulse(double phase, double increment, double width = 0.5);
float triangle(double phase);

/// 1 falling to 0 with the given time constant in seconds.
inline float decay(double t, double tau);
/// 0 to 1 over `attack`, then falling by `tau`.
float hit(double t, double attack, double tau);
/// Attack, hold at 1 until `release` starts, linear release to 0 at `end`.
float gate(double t, double attack, double releaseStart, double end);

/// Mixes `src` into `dst` from sample `offset` at `gain`, growing `dst` as needed.
void mixInto(Signal& dst, const Signal& src, size_t offset, float gain);
/// Removes the DC offset with a high-pass well below hearing, then fades the ends so the sound
/// starts and ends at rest.
void finishOneShot(Signal& s, double fadeIn = 0.002, double fadeOut = 0.01);
/// Makes a loop of `length` samples from a longer render: the part past the end is mixed back
/// into the start (tails of notes ring on into the next turn) and the mean is removed.
void wrapLoop(Signal& s, size_t length);
/// Makes a loop of `length` samples from a steady render at least that long: the part past the
/// end fades into the start, so the seam joins the signal to its own continuation. Removes the mean.
void crossfadeLoop(Signal& s, size_t length);
/// Takes out what lies below `hz` with a fourth-order high-pass (small speakers play nothing there
/// and a limiter would spend the headroom on it).
void cutLows(Signal& s, double hz);
/// Scales the signal so its largest magnitude is `peak`.
void normalise(Signal& s, float peak);
/// A soft saturation for punch; `drive` above 1 pushes harder.
void saturate(Signal& s, float drive);

inline float decay(double t, double tau) { return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau)); }

}  // namespace tumble::synth
