#pragma once
// Short tones under the names of the clips the build synthesises, for test worlds that build
// vehicles and dolls without the build's sound folder, so their sounds can be seen to play.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace tumble::test {

inline void addStandInClips(Resources& res) {
  for (const char* name :
       {"HitThud1", "HitThud2", "BoneCrack", "Ouch", "Scream", "Crash", "EngineLoop", "CannonShot", "Explosion"}) {
    if (res.has<AudioClip>(name)) continue;
    std::vector<int16_t> samples(2205);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(8000 * std::sin(0.07 * static_cast<double>(i)));
    res.add<AudioClip>(name, std::make_shared<AudioClip>(name, 22050, 1, std::move(samples)));
  }
}

}  // namespace tumble::test
