#pragma once
// Measures a finished sound, since nobody can listen to it in a build: length, level, DC, how the
// ends and a loop's seam sit, and checks them against the sound's bounds.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/Catalogue.h"

namespace tumble::synth {

struct Analysis {
  double seconds = 0;
  double peak = 0;  ///< largest magnitude, full scale 1
  double rms = 0;
  double dc = 0;           ///< mean sample
  double edge = 0;         ///< larger magnitude of the first and the last sample
  double seamJump = 0;     ///< step from the last sample to the first
  double typicalStep = 0;  ///< root mean square of the steps between neighbouring samples
  double belowForty = 0;   ///< share of the energy below 40 Hz, which small speakers cannot play
};

Analysis analyse(const std::vector<int16_t>& pcm);
/// What is wrong with the sound, one line each; empty when it is within bounds.
std::vector<std::string> problems(const SoundRecipe& recipe, const Analysis& a);

}  // namespace tumble::synth
