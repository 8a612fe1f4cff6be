/*
 * Holds the synthesized sounds to their promises: each catalogue entry is rendered to 16-bit
 * samples, analysed and checked against its own recipe. The checker is then fed hand-made tones
 * with one flaw each, to show that it names that flaw. Other tests pin the names, loop lengths,
 * seeding and the round trip through WAV bytes. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioClip.h"
#include "tools/synth/Analysis.h"
#include "tools/synth/Catalogue.h"
#include "tools/synth/Sounds.h"
#include "tools/synth/WavFile.h"

namespace tumble::synth::test {
namespace {

// Throws on an unknown name, so a renamed sound fails its test with a message. The reference
// points into the catalogue's own container and is good only while that lives.
const SoundRecipe& recipe(const std::string& name) {
  for (const auto& s : catalogue())
    if (s.name == name) return s;
  throw std::runtime_error("no sound " + name);
}

TEST(SynthTest, EverySoundIsTheSameOnEveryRunAndWithinItsBounds) {
  std::set<std::vector<int16_t>> distinct;
  for (const SoundRecipe& s : catalogue()) {
    std::vector<int16_t> first = renderPcm(s);
    EXPECT_EQ(first, renderPcm(s)) << s.name << " is not deterministic";
    Analysis a = analyse(first);
    auto wrong = problems(s, a);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    EXPECT_NEAR(a.peak, kPeak, 0.001) << s.name << " is scaled to 1 dB below full scale";
    distinct.insert(std::move(first));
  }
  // Equal renders collapse into one set entry, so two identical sounds make the set smaller than
  // the catalogue.
  EXPECT_EQ(distinct.size(), catalogue().size()) << "every sound is its own";
}

TEST(SynthTest, TheGameFindsItsSoundsByTheirNames) {
  std::set<std::string> names;
  for (const SoundRecipe& s : catalogue()) EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
  for (const char* name : {"SawActive", "Bounce", "Scream", "Ouch", "EngineLoop", "Explosion", "CannonShot", "Crash",
                           "BoneCrack", "HitThud1", "ArrowShot", "ArrowHit", "MenuMusic"})
    EXPECT_TRUE(names.count(name)) << name;
}

TEST(SynthTest, LoopsLastWholeBarsAndCycles) {
  // 32 beats of 60/128 s each make exactly 15 seconds.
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
  // The render function can be null because these recipes are only passed to problems(), with
  // samples made here.
  SoundRecipe oneShot{"Fixture", 1, false, 0.05, 2.0, nullptr};
  SoundRecipe loop{"Loop", 1, true, 0.05, 2.0, nullptr};
  auto tone = [](double seconds, double amplitude, double offset) {
    std::vector<int16_t> s(samples(seconds));
    for (size_t i = 0; i < s.size(); ++i) {
      // Ramps over 100 samples at both ends: sample 0 gets 0, sample 50 gets 0.5, and the last
      // gets 0 again. Amplitude plus offset must stay within 1 to fit in 16 bits.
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
  // The first sample stays 0, so the wrap from last to first jumps by 30000.
  seam.back() = 30000;
  const Case cases[] = {
      {"a clean tone", oneShot, tone(0.5, 0.85, 0), ""},
      {"full scale", oneShot, tone(0.5, 0.999, 0), "would clip"},
      {"quiet", oneShot, tone(0.5, 0.3, 0), "too quiet"},
      {"offset", oneShot, tone(0.5, 0.8, 0.05), "DC offset"},
      {"too short", oneShot, tone(0.02, 0.8, 0), "length"},
      {"starts with a click", oneShot, clicky, "does not start and end at rest"},
      {"a loop that jumps at the seam", loop, seam, "loop seam"},
  };
  for (const Case& c : cases) {
    auto wrong = problems(c.recipe, analyse(c.pcm));
    if (*c.problem == 0) {
      EXPECT_TRUE(wrong.empty()) << c.what << ": " << wrong.front();
      continue;
    }
    ASSERT_FALSE(wrong.empty()) << c.what;
    // Only the first reported problem is compared, so a fixture must not trip an earlier check.
    EXPECT_NE(wrong.front().find(c.problem), std::string::npos) << c.what << ": " << wrong.front();
  }
}

}  // namespace
}  // namespace tumble::synth::test
