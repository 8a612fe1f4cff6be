// The mixer's bookkeeping alone, on clips of known shape: what a frame's starts are granted, how
// the bed gives way, and that the predicted sum never passes the ceiling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/StereoPan.h"

namespace tumble::test {
namespace {

// A hit: full scale for its first 20 ms, then a tail at a tenth of it, `seconds` long.
std::shared_ptr<AudioClip> hitClip(const std::string& name, double seconds = 0.3, float level = 1) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < s.size(); ++i) {
    float env = i < 441 ? level : level * 0.1f;
    s[i] = static_cast<int16_t>(32767 * env * (i % 2 ? 1 : -1));
  }
  return std::make_shared<AudioClip>(name, 22050, 1, std::move(s));
}

Mixer::Voice effectVoice(std::shared_ptr<AudioClip> clip, float gain = 1, float pan = 0) {
  Mixer::Voice v;
  v.clip = std::move(clip);
  v.gain = gain;
  v.pan = pan;
  return v;
}

TEST(MixerTest, OneVoiceOfAClipAndAFewOfASetStartInAFrame) {
  Mixer mixer;
  auto thud = hitClip("Thud", 0.3, 0.2f);
  mixer.start(1, effectVoice(thud));
  mixer.start(2, effectVoice(thud));  // the same clip again: it would only add in phase
  mixer.start(3, effectVoice(hitClip("Thud.2", 0.3, 0.2f)));
  mixer.start(4, effectVoice(hitClip("Thud.3", 0.3, 0.2f)));
  mixer.start(5, effectVoice(hitClip("Thud.4", 0.3, 0.2f)));  // a fourth take of one set
  mixer.start(6, effectVoice(hitClip("Crash", 0.3, 0.2f)));
  std::vector<bool> plays(6);
  for (const auto& a : mixer.admitStarts()) plays[a.id - 1] = a.plays;
  EXPECT_EQ(plays, (std::vector<bool>{true, false, true, true, false, true}));
  EXPECT_EQ(mixer.factor(2), 0.0f);
  mixer.advance(1 / 60.0);
  mixer.start(7, effectVoice(thud));
  ASSERT_EQ(mixer.admitStarts().size(), 1u);
  EXPECT_GT(mixer.factor(7), 0.0f) << "the next frame may start the clip again";
}

TEST(MixerTest, StartsOfOneFrameShareTheirGainAndStayUnderTheCeiling) {
  Mixer mixer;
  for (uint32_t id = 1; id <= 6; ++id) mixer.start(id, effectVoice(hitClip("Hit" + std::to_string(id))));
  mixer.admitStarts();
  float sum = 0;
  for (uint32_t id = 1; id <= 6; ++id) {
    EXPECT_LE(mixer.factor(id), 1 / std::sqrt(6.0f) + 1e-6f) << id;
    sum += mixer.factor(id) * stereo::kCentreGain;
  }
  EXPECT_LE(sum, Mixer::kCeiling + 1e-4f) << "in phase at their peaks, the six stay under the ceiling";
  EXPECT_LE(mixer.predictedPeak(), Mixer::kCeiling + 1e-4f);
}

TEST(MixerTest, AStartOfHigherPriorityTakesTheRoomFirstAndOneLeftNoneIsRefused) {
  Mixer mixer;
  Mixer::Voice crack = effectVoice(hitClip("Crack"));
  crack.priority = 1;
  // Four full-scale starts, each at the frame's share of a half: only about three fit.
  mixer.start(1, effectVoice(hitClip("Thud")));
  mixer.start(2, effectVoice(hitClip("Slam")));
  mixer.start(3, effectVoice(hitClip("Bang")));
  mixer.start(4, crack);
  std::vector<bool> plays(4);
  for (const auto& a : mixer.admitStarts()) plays[a.id - 1] = a.plays;
  EXPECT_FLOAT_EQ(mixer.factor(4), 0.5f) << "asked for last, admitted first";
  EXPECT_FLOAT_EQ(mixer.factor(1), 0.5f);
  EXPECT_LT(mixer.factor(2), 0.5f) << "the room runs out";
  EXPECT_EQ(plays, (std::vector<bool>{true, true, false, true})) << "the last without room is refused";
  mixer.advance(1 / 60.0);
  // Full-scale hits in the next frame find the room taken until the first ones' peaks pass.
  mixer.start(5, effectVoice(hitClip("Smash")));
  auto admitted = mixer.admitStarts();
  ASSERT_EQ(admitted.size(), 1u);
  EXPECT_FALSE(admitted[0].plays);
  EXPECT_EQ(mixer.factor(5), 0.0f);
}

TEST(MixerTest, AQuietStartBesideAQuietSoundKeepsItsWholeGain) {
  Mixer mixer;
  mixer.start(1, effectVoice(hitClip("Step", 0.3, 0.25f)));
  mixer.admitStarts();
  mixer.advance(0.1);
  mixer.start(2, effectVoice(hitClip("Tap", 0.3, 0.25f), 0.8f, 0.5f));
  mixer.admitStarts();
  EXPECT_FLOAT_EQ(mixer.factor(1), 1);
  EXPECT_FLOAT_EQ(mixer.factor(2), 1);
}

TEST(MixerTest, HitAfterHitNeverPushesThePredictedSumOverTheCeiling) {
  Mixer mixer;
  uint32_t id = 1;
  for (int frame = 0; frame < 240; ++frame) {
    // Two hard hits most frames, panned about, each a take of its own.
    for (int k = 0; k < (frame % 3 ? 2 : 1); ++k, ++id)
      mixer.start(id, effectVoice(hitClip("Hit." + std::to_string(id % 7 + 2), 0.3), 1, (id % 5) * 0.5f - 1));
    mixer.admitStarts();
    ASSERT_LE(mixer.predictedPeak(), Mixer::kCeiling + 1e-4f) << "frame " << frame;
    mixer.advance(1 / 60.0);
    if (id > 12) mixer.remove(id - 12);  // the oldest ones are over
  }
}

TEST(MixerTest, TheBedDucksUnderALoudStartAndComesBack) {
  Mixer mixer;
  std::vector<int16_t> hum(22050, 0);
  for (size_t i = 0; i < hum.size(); ++i) hum[i] = static_cast<int16_t>(6000 * std::sin(0.05 * static_cast<double>(i)));
  Mixer::Voice bed;
  bed.clip = std::make_shared<AudioClip>("Wind", 22050, 1, std::move(hum));
  bed.loop = true;
  bed.bus = AudioBus::Bed;
  mixer.start(1, bed);
  mixer.admitStarts();
  mixer.advance(1 / 60.0);
  EXPECT_FLOAT_EQ(mixer.bedGain(), 1);

  mixer.start(2, effectVoice(hitClip("Quiet", 0.3, 0.1f)));
  mixer.admitStarts();
  mixer.advance(1 / 60.0);
  EXPECT_FLOAT_EQ(mixer.bedGain(), 1) << "a quiet hit leaves the bed alone";

  mixer.start(3, effectVoice(hitClip("Blast", 1.0)));
  mixer.admitStarts();
  mixer.advance(1 / 60.0);
  EXPECT_LE(mixer.bedGain(), Mixer::kDuckedGain);
  for (int frame = 0; frame < 10; ++frame) mixer.advance(1 / 60.0);
  EXPECT_LE(mixer.bedGain(), Mixer::kDuckedGain) << "held under the blast";
  for (int frame = 0; frame < 90; ++frame) mixer.advance(1 / 60.0);
  EXPECT_FLOAT_EQ(mixer.bedGain(), 1) << "back after the hold and the release";
}

TEST(MixerTest, TheBedGivesWayToEffectsThatFillTheRoom) {
  Mixer mixer;
  Mixer::Voice bed;
  bed.clip = hitClip("Roar", 1.0);  // full scale in its first block: a loud bed
  bed.loop = true;
  bed.bus = AudioBus::Bed;
  mixer.start(1, bed);
  mixer.start(2, effectVoice(hitClip("Long", 2.0, 0.9f)));
  mixer.admitStarts();
  for (int frame = 0; frame < 30; ++frame) {
    mixer.advance(1 / 60.0);
    EXPECT_LE(mixer.predictedPeak(), Mixer::kCeiling + 1e-4f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace tumble::test
