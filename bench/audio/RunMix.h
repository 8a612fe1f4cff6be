#pragma once
// A whole run played as headless play plays it, its sound rendered offline after every frame
// through the loopback device (the library's limiter off).
#include <tuple>
#include <vector>

namespace tumble::bench {

inline constexpr int kMixRate = 48000;
/// Seconds of one loudness window, and the level under which a window is silent.
inline constexpr double kMixWindow = 0.1, kQuietDbfs = -60;
/// The runs measured: level, vehicle (-1 none), launch power.
inline constexpr std::tuple<int, int, float> kScriptedRuns[] = {{8, 10, 1.0f}, {0, 4, 0.9f}, {0, -1, 1.0f}};

struct MixedRun {
  std::vector<float> samples;       ///< stereo, from the launch to 3 s after the end
  std::vector<bool> movingWindows;  ///< the doll moved, one entry per window
};

MixedRun mixRun(int level, int vehicle, float power);

}  // namespace tumble::bench
