/*
 * Renders the catalogue's sounds to 16-bit samples and checks them by measurement rather than by
 * ear: repeatability, level, distinctness, brightness, low-frequency energy and loop length. Most
 * tests look a recipe up by name, render it and compare the samples or their analysis with a
 * limit. The last test turns this round and feeds hand-made faulty signals to the checks, so that
 * a check which stopped noticing its fault would itself fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixMeasures.h"
#include "tools/synth/Analysis.h"
#include "tools/synth/Catalogue.h"
#include "tools/synth/Sounds.h"
#include "tools/synth/WavFile.h"

namespace tumble::synth::test {
namespace {

// The sounds that come in takes, and how many.
const std::pair<std::string, int> kTakes[] = {{"HitThud1", 6}, {"HitThud2", 4}, {"BoneCrack", 4}, {"Scream", 3}, {"Ouch", 4}};

// An unknown name throws, which GoogleTest reports as a failure of the running test, so a renamed
// sound cannot be skipped unnoticed.
const SoundRecipe& recipe(const std::string& name) {
  for (const auto& s : catalogue())
    if (s.name == name) return s;
  throw std::runtime_error("no sound " + name);
}

TEST(SynthTest, EverySoundIsTheSameOnEveryRunAndWithinItsBounds) {
  // Identical renders collapse into one entry, so a set smaller than the catalogue means two
  // recipes produced the same samples.
  std::set<std::vector<int16_t>> distinct;
  for (const SoundRecipe& s : catalogue()) {
    std::vector<int16_t> first = renderPcm(s);
    EXPECT_EQ(first, renderPcm(s)) << s.name << " is not deterministic";
    Analysis a = analyse(first);
    auto wrong = problems(s, a);
    // The streamed message is evaluated only on failure, when the list has an entry, so front() is
    // not called on an empty one.
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_NEAR(a.peak, kPeak, 0.001) << s.name << " is scaled to 1 dB below full scale";
    // The move empties the samples, so it has to follow every check that reads them.
    distinct.insert(std::move(first));
  }
  EXPECT_EQ(distinct.size(), catalogue().size()) << "every sound is its own";
}

TEST(SynthTest, TheGameFindsItsSoundsByTheirNames) {
  std::set<std::string> names;
  for (const SoundRecipe& s : catalogue()) EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
  for (const char* name : {"SawActive", "Bounce", "Scream", "Ouch", "EngineLoop", "Explosion", "CannonShot", "Crash",
                           "BoneCrack", "HitThud1", "HitThud2", "ArrowShot", "ArrowHit", "MenuMusic", "Wind", "Fuse",
                           "AmbienceOpen", "AmbienceWorks", "EndSting", "LaunchWhoosh"})
    EXPECT_TRUE(names.count(name)) << name;
  // Starts at 2 because the first take carries the plain name, which the list above covers: Ouch,
  // then Ouch.2 to Ouch.4.
  for (const auto& [name, takes] : kTakes)
    for (int k = 2; k <= takes; ++k) EXPECT_TRUE(names.count(name + "." + std::to_string(k))) << name << " take " << k;
}

// Highest normalised correlation of two sounds over offsets of up to 3 ms either way.
double likeness(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  std::vector<float> fa(a.begin(), a.end()), fb(b.begin(), b.end());
  return mix::likeness(fa, fb, std::max(a.size(), b.size()), samples(0.003));
}

TEST(SynthTest, TakesOfOneSoundAreNotAlike) {
  for (const auto& [name, takes] : kTakes) {
    std::vector<std::vector<int16_t>> pcm;
    // The first take has no number suffix, so k = 1 maps to the bare name.
    for (int k = 1; k <= takes; ++k) pcm.push_back(renderPcm(recipe(k == 1 ? name : name + "." + std::to_string(k))));
    for (size_t i = 0; i < pcm.size(); ++i)
      for (size_t j = i + 1; j < pcm.size(); ++j)
        EXPECT_LT(likeness(pcm[i], pcm[j]), 0.8) << name << " takes " << i + 1 << " and " << j + 1;
  }
}

// Energy above 1.5 kHz, where a crack must stand out of the thud it comes with.
double brightEnergy(const std::vector<int16_t>& pcm, size_t length) {
  // Two high-pass filters in series cut the lows more steeply than one. They are created afresh on
  // each call because they carry state from sample to sample.
  Biquad a, b;
  a.highPass(1500);
  b.highPass(1500);
  double e = 0;
  for (size_t i = 0; i < std::min(length, pcm.size()); ++i) {
    double v = b.process(a.process(static_cast<float>(pcm[i] / 32768.0)));
    e += v * v;
  }
  return e;
}

TEST(SynthTest, ABoneCrackStandsAboveTheThudItComesWith) {
  const size_t window = samples(0.12);
  for (int crack = 1; crack <= 4; ++crack)
    for (int thud = 1; thud <= 6; ++thud) {
      double c = brightEnergy(renderPcm(recipe(crack == 1 ? "BoneCrack" : "BoneCrack." + std::to_string(crack))), window);
      double t = brightEnergy(renderPcm(recipe(thud == 1 ? "HitThud1" : "HitThud1." + std::to_string(thud))), window);
      // The values are energies, hence the factor 10: a lead of 10 dB means the crack holds more
      // than ten times the thud's bright energy in the window.
      EXPECT_GT(10 * std::log10(c / t), 10) << "crack " << crack << " over thud " << thud;
    }
}

TEST(SynthTest, TheBoomsKeepTheirEnergyWhereSmallSpeakersPlay) {
  for (const char* name : {"EngineLoop", "Explosion", "CannonShot", "HitThud2"})
    EXPECT_LT(analyse(renderPcm(recipe(name))).belowForty, kMostBelowForty) << name;
}

TEST(SynthTest, LoopsLastWholeBarsAndCycles) {
  // 32 beats of 60/128 s each make exactly 15 s.
  EXPECT_EQ(renderPcm(recipe("MenuMusic")).size(), samples(8 * 4 * 60.0 / 128)) << "eight bars of 4/4 at 128 bpm";
  EXPECT_EQ(renderPcm(recipe("EngineLoop")).size(), samples(1.0)) << "thirty firings, one second";
}

TEST(SynthTest, ADifferentSeedGivesADifferentTake) {
  const SoundRecipe& crack = recipe("BoneCrack");
  EXPECT_NE(crack.render(crack.seed), crack.render(crack.seed + 1));
}

TEST(SynthTest, TheWrittenFilesReadBackAsTheSameClips) {
  auto pcm = renderPcm(recipe("Bounce"));
  auto clip = AudioClip::parseWav(wavBytes(pcm, kRate), "Bounce");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate(), kRate);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), pcm);
}

TEST(SynthTest, TheChecksCatchWhatWouldSoundWrong) {
  // The fixtures have no render function, since their samples are built below. Lengths run from
  // 0.05 to 2 s, so the 0.02 s tone falls short.
  SoundRecipe oneShot{"Fixture", 1, false, 0.05, 2.0, nullptr};
  SoundRecipe loop{"Loop", 1, true, 0.05, 2.0, nullptr};
  // Both the wave and the offset fade over 100 samples at each end, so the offset case still
  // starts and ends at rest and fails only for its offset. Amplitude plus offset must stay within
  // 1, or the cast to 16 bits would overflow.
  auto tone = [](double seconds, double amplitude, double offset) {
    std::vector<int16_t> s(samples(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
      double fade = std::min(1.0, std::min(i, s.size() - 1 - i) / 100.0);
      s[i] = static_cast<int16_t>(32767 * (amplitude * fade * std::sin(i * 0.05) + offset * fade));
    }
    return s;
  };
  struct Case {
    const char* what;
    const SoundRecipe& recipe;
    std::vector<int16_t> pcm;
    const char* problem;  // empty: passes
  };
  auto clicky = tone(0.5, 0.8, 0);
  clicky.front() = 16000;
  auto seam = tone(0.5, 0.8, 0);
  // The first sample is 0, so the loop would jump by 30000 when it wraps.
  seam.back() = 30000;
  std::vector<int16_t> rumble(samples(0.5));
  for (size_t i = 0; i < rumble.size(); ++i) {
    double fade = std::min(1.0, std::min(i, rumble.size() - 1 - i) / 2000.0);
    rumble[i] = static_cast<int16_t>(27000 * fade * std::sin(kTwoPi * 30 * at(i)));
  }
  const Case cases[] = {
      {"a clean tone", oneShot, tone(0.5, 0.85, 0), ""},
      {"full scale", oneShot, tone(0.5, 0.999, 0), "would clip"},
      {"quiet", oneShot, tone(0.5, 0.3, 0), "too quiet"},
      {"offset", oneShot, tone(0.5, 0.8, 0.05), "DC offset"},
      {"too short", oneShot, tone(0.02, 0.8, 0), "length"},
      {"starts with a click", oneShot, clicky, "does not start and end at rest"},
      {"a loop that jumps at the seam", loop, seam, "loop seam"},
      {"a rumble at 30 Hz", oneShot, rumble, "below 40 Hz"},
  };
  for (const Case& c : cases) {
    auto wrong = problems(c.recipe, analyse(c.pcm));
    if (*c.problem == 0) {
      EXPECT_TRUE(wrong.empty()) << c.what << ": " << wrong.front();
      continue;
    }
    ASSERT_FALSE(wrong.empty()) << c.what;
    // Only the first reported problem is compared, so each fixture must trip its intended check
    // before any other.
    EXPECT_NE(wrong.front().find(c.problem), std::string::npos) << c.what << ": " << wrong.front();
  }
}

}  // namespace
}  // namespace tumble::synth::test
