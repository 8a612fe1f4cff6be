// What the library actually mixes, rendered offline through its loopback device: the pan law the
// mixer's bounds rely on, and the sum of many loud sounds staying under -1 dBFS with the output
// limiter off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StereoPan.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace tumble::test {
namespace {

constexpr double kFrame = 1 / 60.0;

std::shared_ptr<AudioClip> fullScaleTone(const std::string& name, double seconds, double hz = 440) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(32767 * std::sin(2 * M_PI * hz * i / 22050.0));
  return std::make_shared<AudioClip>(name, 22050, 1, std::move(s));
}

struct Peaks {
  float left = 0, right = 0;
  float most() const { return std::max(left, right); }
};

Peaks peaksOf(const std::vector<float>& stereo) {
  Peaks p;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    p.left = std::max(p.left, std::fabs(stereo[i]));
    p.right = std::max(p.right, std::fabs(stereo[i + 1]));
  }
  return p;
}

class LoopbackMixTest : public testing::Test {
 protected:
  void SetUp() override {
    audio = &engine.installService(std::make_unique<AudioService>(AudioService::Loopback{}));
    ASSERT_TRUE(audio->hasDevice()) << "OpenAL Soft renders through its loopback device";
  }
  /// Runs `frames` game frames, rendering each frame's sound after it.
  std::vector<float> run(int frames) {
    std::vector<float> out;
    for (int f = 0; f < frames; ++f) {
      engine.runFrames(1);
      auto part = audio->renderFor(kFrame);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }
  AudioSource& speaker() { return SceneObject::create("speaker").addComponent<AudioSource>(); }

  Engine engine;
  AudioService* audio = nullptr;
};

TEST_F(LoopbackMixTest, EachChannelStaysWithinThePanBoundsTheMixerCountsOn) {
  auto tone = fullScaleTone("tone", 0.3);
  for (float pan : {-1.0f, -0.6f, -0.25f, 0.0f, 0.1f, 0.5f, 0.8f, 1.0f}) {
    AudioSource& s = speaker();
    s.setClip(tone);
    s.setPan(pan);
    s.play();
    Peaks p = peaksOf(run(20));
    EXPECT_LE(p.left, stereo::leftGainBound(pan) + 0.01f) << "pan " << pan;
    EXPECT_LE(p.right, stereo::rightGainBound(pan) + 0.01f) << "pan " << pan;
    if (pan < 0) EXPECT_GT(p.left, p.right + 0.1f) << "pan " << pan << " sits to the left";
    if (pan > 0) EXPECT_GT(p.right, p.left + 0.05f) << "pan " << pan << " sits to the right";
    if (pan == 0) EXPECT_NEAR(p.left, stereo::kCentreGain, 0.02f);
    run(10);  // the tone is over
  }
}

TEST_F(LoopbackMixTest, APileOfLoudSoundsSumsBelowMinusOneDecibel) {
  // Twelve full-scale tones at the same pitch in one frame, then one more each frame for twenty
  // frames: summed as they come, they would reach many times full scale.
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < 32; ++i) clips.push_back(fullScaleTone("tone" + std::to_string(i), 0.6, 220));
  for (int i = 0; i < 12; ++i) {
    AudioSource& s = speaker();
    s.setClip(clips[static_cast<size_t>(i)]);
    s.setPan(i % 2 ? 0.7f : -0.4f);
    s.play();
  }
  std::vector<float> out = run(1);
  for (int i = 12; i < 32; ++i) {
    AudioSource& s = speaker();
    s.setClip(clips[static_cast<size_t>(i)]);
    s.play();
    auto part = run(1);
    out.insert(out.end(), part.begin(), part.end());
  }
  auto tail = run(40);
  out.insert(out.end(), tail.begin(), tail.end());
  Peaks p = peaksOf(out);
  EXPECT_LT(20 * std::log10(p.most()), -1.0) << "peak " << p.most();
  EXPECT_GT(p.most(), 0.5f) << "the pile is still loud";
}

TEST_F(LoopbackMixTest, TheListenerVolumeSilencesEverythingAndGivesItBack) {
  AudioSource& s = speaker();
  s.setClip(fullScaleTone("tone", 1.0));
  s.setLoop(true);
  s.play();
  run(5);
  AudioListener::setVolume(0);
  run(2);  // the library ramps the gain down over a few milliseconds
  EXPECT_EQ(peaksOf(run(10)).most(), 0.0f);
  AudioListener::setVolume(1);
  run(2);
  EXPECT_GT(peaksOf(run(10)).most(), 0.5f);
}

TEST_F(LoopbackMixTest, AStartAskedForInAFrameSoundsFromTheStartOfThatFramesRender) {
  audio->recordStarts(true);
  run(3);
  AudioSource& s = speaker();
  s.setClip(fullScaleTone("tone", 0.2));
  s.play();
  std::vector<float> out = run(3);
  ASSERT_EQ(audio->starts().size(), 1u);
  EXPECT_NEAR(audio->starts()[0].seconds, 3 * kFrame, 1e-3);
  size_t first = 0;
  while (first + 1 < out.size() && std::fabs(out[first]) < 0.01f) first += 2;
  EXPECT_LT(first / 2, 48u) << "heard within a millisecond of the frame's render";
}

}  // namespace
}  // namespace tumble::test
