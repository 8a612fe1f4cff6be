#pragma once
// Every sound the game plays, by the name the game looks it up with, with its seed and the
// bounds its analysis must meet.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/synth/Dsp.h"

namespace tumble::synth {

struct SoundRecipe {
  std::string name;  ///< the clip's resource name and file stem
  uint64_t seed;
  bool loop;  ///< plays looping: its seam must join, its ends need not be at rest
  double minSeconds, maxSeconds;
  std::function<Signal(uint64_t seed)> render;
};

/// The game's sounds in a fixed order.
const std::vector<SoundRecipe>& catalogue();

/// Largest sample magnitude every sound is scaled to: 1 dB below full scale.
inline constexpr float kPeak = 0.89f;

/// Largest share of a sound's energy below 40 Hz: laptop and phone speakers play nothing there.
inline constexpr double kMostBelowForty = 0.05;

/// The finished 16-bit samples of `recipe`: rendered from its seed and scaled to `kPeak`.
std::vector<int16_t> renderPcm(const SoundRecipe& recipe);

}  // namespace tumble::synth
