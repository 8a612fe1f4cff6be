/*
 * Boils sample buffers down to plain figures, keeping no state between calls. The flags from
 * quietWindows feed longestQuiet, given the same window length, and midOf cuts out a mono stretch
 * of the kind likeness compares.
 */
#include "engine/audio/MixMeasures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tumble::mix {

double peakDbfs(const std::vector<float>& stereo) {
  float most = 0;
  for (float v : stereo) most = std::max(most, std::fabs(v));
  return most > 0 ? 20 * std::log10(static_cast<double>(most)) : -std::numeric_limits<double>::infinity();
}

std::vector<bool> quietWindows(const std::vector<float>& stereo, int sampleRate, double windowSeconds,
                               double floorDbfs) {
  // Counted in frames, at least one so the loop advances: 0.01 s at 48000 Hz is 480. A last
  // stretch shorter than a window gets no flag.
  const auto window = static_cast<size_t>(std::max(1.0, windowSeconds * sampleRate));
  const double floor = std::pow(10.0, floorDbfs / 20);
  std::vector<bool> quiet;
  for (size_t start = 0; start + window <= stereo.size() / 2; start += window) {
    double left = 0, right = 0;
    for (size_t i = start; i < start + window; ++i) {
      left += static_cast<double>(stereo[2 * i]) * stereo[2 * i];
      right += static_cast<double>(stereo[2 * i + 1]) * stereo[2 * i + 1];
    }
    quiet.push_back(std::sqrt(std::max(left, right) / static_cast<double>(window)) < floor);
  }
  return quiet;
}

double longestQuiet(const std::vector<bool>& quiet, const std::vector<bool>& counts, double windowSeconds) {
  size_t run = 0, longest = 0;
  for (size_t i = 0; i < quiet.size(); ++i) {
    // An unmarked window breaks the run just as a loud one does, so quiet on either side of it is
    // not joined.
    if (i < counts.size() && counts[i] && quiet[i])
      longest = std::max(longest, ++run);
    else
      run = 0;
  }
  return static_cast<double>(longest) * windowSeconds;
}

double likeness(const std::vector<float>& a, const std::vector<float>& b, size_t length, size_t maxLag) {
  const auto n = static_cast<long>(std::min({length, a.size(), b.size()}));
  const auto most = static_cast<long>(maxLag);
  double best = 0;
  for (long lag = -most; lag <= most; ++lag) {
    double ab = 0, aa = 0, bb = 0;
    // Only indices where both i and i + lag fall inside n samples: with n = 100 and lag = -10, i
    // runs from 10 to 99.
    for (long i = std::max(0L, -lag); i < std::min(n, n - lag); ++i) {
      double x = a[static_cast<size_t>(i)], y = b[static_cast<size_t>(i + lag)];
      ab += x * y;
      aa += x * x;
      bb += y * y;
    }
    // Dividing by the overlap's own energies makes overall loudness drop out. Silent overlaps are
    // skipped, and negative correlations leave the result at 0.
    if (aa > 0 && bb > 0) best = std::max(best, ab / std::sqrt(aa * bb));
  }
  return best;
}

std::vector<float> midOf(const std::vector<float>& stereo, size_t from, size_t frames) {
  std::vector<float> out;
  for (size_t i = from; i < from + frames && 2 * i + 1 < stereo.size(); ++i)
    out.push_back(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
  return out;
}

}  // namespace tumble::mix
