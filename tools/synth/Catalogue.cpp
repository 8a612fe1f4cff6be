/*
 * Holds the sounds as a list of recipes and renders any one of them to 16-bit samples. Tables of
 * shapes are expanded into one recipe per row, sounds with a single take follow, and the list is
 * built once, on first use. `renderPcm` runs a recipe's function with the recipe's seed, scales
 * the result to the common peak and only then converts it to integers.
 */
#include "tools/synth/Catalogue.h"

#include <cmath>

#include "tools/synth/Sounds.h"

namespace tumble::synth {

namespace {

// The name of take `k` (from 1) of a sound: the sound's own name, then "Name.2", "Name.3", ...
std::string takeName(const std::string& name, size_t k) { return k == 1 ? name : name + "." + std::to_string(k); }

// The doll's hits: bodies of different weight and stiffness, so no two takes sound alike.
const ThudShape kDollThuds[] = {
    {0.22, 150, 58, 0.030, 0.050, 2.6, 0.35f, 1100, 0.9f}, {0.26, 128, 52, 0.040, 0.062, 2.2, 0.30f, 850, 0.8f},
    {0.20, 172, 66, 0.022, 0.042, 3.1, 0.40f, 1300, 1.0f}, {0.30, 118, 48, 0.050, 0.075, 1.9, 0.28f, 750, 0.7f},
    {0.24, 160, 62, 0.026, 0.055, 2.9, 0.45f, 1200, 0.6f}, {0.25, 138, 55, 0.034, 0.058, 2.4, 0.38f, 950, 1.1f},
};
// The vehicles' hits: heavier thuds, each with its own panel ring.
const ThudShape kVehicleThuds[] = {
    {0.28, 125, 50, 0.030, 0.070, 2.0, 0.25f, 1350, 0.7f},
    {0.30, 112, 46, 0.040, 0.080, 1.8, 0.22f, 1100, 0.6f},
    {0.26, 138, 54, 0.025, 0.060, 2.3, 0.30f, 1600, 0.8f},
    {0.32, 105, 44, 0.045, 0.085, 1.7, 0.20f, 1000, 0.5f},
};
// Picked by the take's index, so it needs an entry for each row of `kVehicleThuds`; the compiler
// does not check this.
const double kVehicleRings[] = {720, 930, 610, 1180};
const ScreamShape kScreams[] = {
    {1.7, 360, 200, 55, 0.045, 6.3, 1.1, false},
    {1.5, 400, 230, 70, 0.055, 7.1, 0.9, true},
    {1.8, 330, 180, 40, 0.035, 5.6, 1.2, false},
};
const OuchShape kOuches[] = {
    {330, 140, 210, 0.30, 0.3f},
    {370, 120, 240, 0.26, 0.2f},
    {300, 170, 190, 0.34, 0.35f},
    {350, 100, 230, 0.28, 0.0f},
};

// N comes from the array, so adding a row adds a take. Seeds lie 1000 apart: the third row of
// "HitThud1" becomes "HitThud1.3" with seed 101 + 2000 = 2101. Reordering rows changes which shape
// a name and seed get.
template <class Shape, size_t N, class Render>
void addTakes(std::vector<SoundRecipe>& out, const std::string& name, uint64_t seed, double minS, double maxS,
              const Shape (&shapes)[N], Render render) {
  for (size_t k = 0; k < N; ++k) {
    // The recipe outlives this call, and an array passed in may be a local such as `cracks`, so
    // the lambda keeps its own copy of the shape.
    const Shape shape = shapes[k];
    out.push_back({takeName(name, k + 1), seed + 1000 * k, false, minS, maxS,
                   [shape, render, k](uint64_t s) { return render(s, shape, k); }});
  }
}

std::vector<SoundRecipe> makeCatalogue() {
  std::vector<SoundRecipe> s;
  addTakes(s, "HitThud1", 101, 0.1, 0.5, kDollThuds,
           [](uint64_t seed, const ThudShape& shape, size_t) { return hitThud(seed, shape); });
  addTakes(s, "HitThud2", 102, 0.1, 0.5, kVehicleThuds,
           [](uint64_t seed, const ThudShape& shape, size_t k) { return vehicleHit(seed, shape, kVehicleRings[k]); });
  // Only the number of entries counts: the values are ignored, and the four takes differ by seed
  // alone.
  const int cracks[] = {0, 1, 2, 3};
  addTakes(s, "BoneCrack", 201, 0.1, 0.5, cracks, [](uint64_t seed, int, size_t) { return boneCrack(seed); });
  addTakes(s, "Scream", 301, 1.0, 2.5, kScreams,
           [](uint64_t seed, const ScreamShape& shape, size_t) { return scream(seed, shape); });
  addTakes(s, "Ouch", 302, 0.3, 0.8, kOuches,
           [](uint64_t seed, const OuchShape& shape, size_t) { return ouch(seed, shape); });
  // These functions take just a seed, so they are stored as they are, without a lambda.
  std::vector<SoundRecipe> rest = {
      {"Crash", 401, false, 0.4, 1.5, crash},
      {"EngineLoop", 501, true, 0.5, 2.0, engineLoop},
      {"Fuse", 502, true, 0.5, 2.0, fuse},
      {"Explosion", 601, false, 1.0, 2.5, explosion},
      {"CannonShot", 602, false, 0.5, 1.5, cannonShot},
      {"LaunchWhoosh", 603, false, 0.4, 1.2, launchWhoosh},
      {"SawActive", 701, false, 0.3, 1.0, sawActive},
      {"Bounce", 702, false, 0.3, 1.0, bounce},
      {"ArrowShot", 801, false, 0.2, 0.8, arrowShot},
      {"ArrowHit", 802, false, 0.2, 0.8, arrowHit},
      {"Wind", 1001, true, 1.0, 4.0, wind},
      {"AmbienceOpen", 1002, true, 2.0, 8.0, ambienceOpen},
      {"AmbienceWorks", 1003, true, 2.0, 8.0, ambienceWorks},
      {"EndSting", 1004, false, 1.0, 2.5, endSting},
      {"MenuMusic", 901, true, 8.0, 20.0, menuMusic},
  };
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

}  // namespace

// The list does not change once built, so references to its recipes stay valid until the program
// exits.
const std::vector<SoundRecipe>& catalogue() {
  static const std::vector<SoundRecipe> sounds = makeCatalogue();
  return sounds;
}

std::vector<int16_t> renderPcm(const SoundRecipe& recipe) {
  Signal s = recipe.render(recipe.seed);
  normalise(s, kPeak);
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Without this check `fmin` would turn a NaN into 1, a full-scale click.
    float v = std::isfinite(s[i]) ? s[i] : 0.0f;  // the analysis reports a broken render
    // A peak of 0.89 becomes 29163; clamping first keeps the product within ±32767, which fits 16
    // bits.
    pcm[i] = static_cast<int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767.0f));
  }
  return pcm;
}

}  // namespace tumble::synth
