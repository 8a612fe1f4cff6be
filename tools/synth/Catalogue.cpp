/*
 * Holds the fixed table of sounds and turns one entry into 16-bit samples. Rendering calls the
 * entry's function with its seed, scales the float signal to the common peak and only then rounds
 * to integers.
 */
#include "tools/synth/Catalogue.h"

#include <cmath>

#include "tools/synth/Sounds.h"

namespace tumble::synth {

const std::vector<SoundRecipe>& catalogue() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<SoundRecipe> sounds = {
      {"HitThud1", 101, false, 0.1, 0.5, [](uint64_t s) { return hitThud(s, 0); }},
      {"HitThud2", 102, false, 0.1, 0.5, [](uint64_t s) { return hitThud(s, 1); }},
      {"BoneCrack", 201, false, 0.1, 0.5, boneCrack},
      {"Scream", 301, false, 1.0, 2.5, scream},
      {"Ouch", 302, false, 0.3, 0.8, ouch},
      {"Crash", 401, false, 0.4, 1.5, crash},
      {"EngineLoop", 501, true, 0.5, 2.0, engineLoop},
      {"Explosion", 601, false, 1.0, 2.5, explosion},
      {"CannonShot", 602, false, 0.5, 1.5, cannonShot},
      {"SawActive", 701, false, 0.3, 1.0, sawActive},
      {"Bounce", 702, false, 0.3, 1.0, bounce},
      {"ArrowShot", 801, false, 0.2, 0.8, arrowShot},
      {"ArrowHit", 802, false, 0.2, 0.8, arrowHit},
      {"MenuMusic", 901, true, 8.0, 20.0, menuMusic},
  };
  return sounds;
}

std::vector<int16_t> renderPcm(const SoundRecipe& recipe) {
  Signal s = recipe.render(recipe.seed);
  normalise(s, kPeak);
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    float v = std::isfinite(s[i]) ? s[i] : 0.0f;  // the analysis reports a broken render
    // Scaling by 32767 rather than 32768 keeps +1 inside int16_t; a peak of 0.89 becomes 29163.
    pcm[i] = static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f));
  }
  return pcm;
}

}  // namespace tumble::synth
