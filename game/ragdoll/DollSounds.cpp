#include "game/ragdoll/DollSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace tumble {

namespace {

constexpr int kRate = 22050;

/// `seconds` of mono samples from `wave(t)` in [-1, 1].
std::shared_ptr<AudioClip> synth(const char* name, float seconds, const std::function<float(float)>& wave) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    float v = std::clamp(wave(static_cast<float>(i) / kRate), -1.0f, 1.0f);
    samples[i] = static_cast<int16_t>(v * 30000);
  }
  return std::make_shared<AudioClip>(name, kRate, 1, std::move(samples));
}

// A voice: a tone rich in harmonics at pitch `f`, its phase carried from sample to sample in `ph`.
float voice(float& ph, float f) {
  ph += 2 * kPi * f / kRate;
  return 0.55f * std::sin(ph) + 0.25f * std::sin(2 * ph + 0.3f) + 0.12f * std::sin(3 * ph + 0.7f) +
         0.06f * std::sin(5 * ph);
}

}  // namespace

void ensureDollClips(Resources& resources) {
  // Fixed seeds: the same noise every run, so the clips are the same everywhere.
  if (!resources.has<AudioClip>(dollclips::Hit)) {
    auto noise = std::make_shared<Random>(11);
    resources.add<AudioClip>(dollclips::Hit, synth(dollclips::Hit, 0.18f, [noise](float t) {
      float body = std::sin(2 * kPi * (90 - 120 * t) * t) * std::exp(-t * 28);
      float slap = (noise->value() * 2 - 1) * std::exp(-t * 70);
      return 0.8f * body + 0.45f * slap;
    }));
  }
  if (!resources.has<AudioClip>(dollclips::BoneBreak)) {
    auto noise = std::make_shared<Random>(23);
    resources.add<AudioClip>(dollclips::BoneBreak, synth(dollclips::BoneBreak, 0.25f, [noise](float t) {
      // Two quick cracks of filtered noise with a dry knock under them.
      float crack = 0;
      for (float at : {0.0f, 0.045f})
        if (t >= at) crack += (noise->value() * 2 - 1) * std::exp(-(t - at) * 90);
      float knock = std::sin(2 * kPi * 420 * t) * std::exp(-t * 40);
      return 0.7f * crack + 0.35f * knock;
    }));
  }
  if (!resources.has<AudioClip>(dollclips::Ouch)) {
    auto ph = std::make_shared<float>(0.0f);
    resources.add<AudioClip>(dollclips::Ouch, synth(dollclips::Ouch, 0.35f, [ph](float t) {
      float f = 330 - 260 * t;  // falling "ow"
      float env = std::min(1.0f, t * 40) * std::exp(-t * 7);
      return env * voice(*ph, f) * 0.9f;
    }));
  }
  if (!resources.has<AudioClip>(dollclips::Scream)) {
    auto ph = std::make_shared<float>(0.0f);
    resources.add<AudioClip>(dollclips::Scream, synth(dollclips::Scream, 1.3f, [ph](float t) {
      float vibrato = 14 * std::sin(2 * kPi * 6.5f * t);
      float f = 620 + 90 * std::sin(kPi * t / 1.3f) + vibrato - 120 * t;
      float env = std::min(1.0f, t * 12) * std::min(1.0f, (1.3f - t) * 5);
      return env * voice(*ph, f) * 0.8f;
    }));
  }
}

}  // namespace tumble
