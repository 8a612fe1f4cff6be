/*
 * Reduces finished 16-bit samples to a few level and shape figures, then turns those that miss a
 * sound's limits into readable lines. `analyse` knows nothing of the recipe and `problems` never
 * sees the samples, so a check on something new needs its figure stored in `Analysis` first. Empty
 * input leaves the figures at zero, which the peak and rms checks then report.
 */
#include "tools/synth/Analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tumble::synth {

Analysis analyse(const std::vector<int16_t>& pcm) {
  Analysis a;
  if (pcm.empty()) return a;
  a.seconds = static_cast<double>(pcm.size()) / kRate;
  double sum = 0, sq = 0, steps = 0;
  for (size_t i = 0; i < pcm.size(); ++i) {
    double v = pcm[i] / 32768.0;
    sum += v;
    sq += v * v;
    a.peak = std::max(a.peak, std::fabs(v));
    if (i > 0) {
      double d = v - pcm[i - 1] / 32768.0;
      steps += d * d;
    }
  }
  a.dc = sum / static_cast<double>(pcm.size());
  a.rms = std::sqrt(sq / static_cast<double>(pcm.size()));
  if (pcm.size() > 1) a.typicalStep = std::sqrt(steps / static_cast<double>(pcm.size() - 1));
  // A fourth-order low-pass at 40 Hz (two second-order sections) keeps what lies below it.
  Biquad low1, low2;
  // Each section passes 0.7071 of the amplitude at 40 Hz, so the pair passes half: a tone right
  // there counts with a quarter of its energy.
  low1.lowPass(40);
  low2.lowPass(40);
  double lowSq = 0;
  for (int16_t x : pcm) {
    double v = low2.process(low1.process(static_cast<float>(x / 32768.0)));
    lowSq += v * v;
  }
  a.belowForty = sq > 0 ? lowSq / sq : 0;
  a.edge = std::max(std::fabs(pcm.front() / 32768.0), std::fabs(pcm.back() / 32768.0));
  a.seamJump = std::fabs(pcm.front() / 32768.0 - pcm.back() / 32768.0);
  return a;
}

std::vector<std::string> problems(const SoundRecipe& recipe, const Analysis& a) {
  std::vector<std::string> out;
  // `format` must take exactly one double; text past 159 characters is cut.
  auto say = [&](const char* format, double v) {
    char line[160];
    std::snprintf(line, sizeof line, format, v);
    out.push_back(recipe.name + ": " + line);
  };
  if (a.seconds < recipe.minSeconds || a.seconds > recipe.maxSeconds) say("length %.3f s out of bounds", a.seconds);
  if (a.peak > 0.95) say("peak %.3f would clip", a.peak);
  if (a.peak < 0.5) say("peak %.3f is too quiet", a.peak);
  if (a.rms < 0.03) say("rms %.4f: next to silent", a.rms);
  if (std::fabs(a.dc) > 0.005) say("DC offset %.4f", a.dc);
  if (a.belowForty > kMostBelowForty) say("%.3f of the energy lies below 40 Hz, lost on small speakers", a.belowForty);
  // The 0.01 floor spares smooth sounds: typical steps of 0.001 would allow a jump of only 0.004,
  // while steps of 0.02 allow 0.08.
  if (recipe.loop) {
    // A seam much steeper than the sound's usual steps clicks on every turn.
    if (a.seamJump > std::max(0.01, 4 * a.typicalStep)) say("loop seam jumps by %.4f", a.seamJump);
  } else if (a.edge > 0.01) {
    say("does not start and end at rest (%.4f at an end)", a.edge);
  }
  return out;
}

}  // namespace tumble::synth
