/*
 * Checks how numbered takes of one sound are grouped into a set and picked from, and how a clip's
 * envelope is measured. A take's name is reduced to its set's name, the folder loader registers
 * clips and sets in the engine's resources, and a set picks its next take with the random source
 * the caller passes. The picking test uses silent clips built in memory, since only their names
 * matter there. The folder test writes real wave files into a directory named after the process
 * and removes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFolder.h"
#include "engine/audio/AudioClipSet.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace tumble::test {
namespace {

std::shared_ptr<AudioClip> silentClip(const std::string& name) {
  return std::make_shared<AudioClip>(name, 22050, 1, std::vector<int16_t>(220));
}

// The ending is cut only when digits alone follow the last dot and something stands before it.
// "Mix.v2.3" therefore loses just ".3", while ".2" stays whole because nothing would be left of
// it.
TEST(AudioClipSetTest, ATakeNumberAfterTheLastDotNamesTheSet) {
  const std::pair<const char*, const char*> cases[] = {
      {"Thud.2", "Thud"},     {"HitThud1.12", "HitThud1"}, {"Thud", "Thud"},      {"Thud.", "Thud."},
      {".2", ".2"},           {"Thud.2b", "Thud.2b"},      {"Mix.v2.3", "Mix.v2"}, {"HitThud1", "HitThud1"},
  };
  for (const auto& [clip, set] : cases) EXPECT_EQ(AudioClipSet::setNameOf(clip), set) << clip;
}

TEST(AudioClipSetTest, NoTakeFollowsItselfAndEveryTakeComesUp) {
  AudioClipSet set("Thud", {silentClip("Thud"), silentClip("Thud.2"), silentClip("Thud.3"), silentClip("Thud.4")});
  // A fixed seed makes the sequence, and so the counts below, the same on each run.
  Random random(7);
  std::map<std::string, int> seen;
  // Both start empty, which matches no take's name, so the first two plays pass the comparisons.
  std::string last, beforeLast;
  for (int i = 0; i < 400; ++i) {
    const std::string& name = set.next(random)->name();
    EXPECT_NE(name, last) << "play " << i;
    EXPECT_NE(name, beforeLast) << "play " << i << ": one refused play between two still leaves them apart";
    beforeLast = last;
    last = name;
    ++seen[name];
  }
  ASSERT_EQ(seen.size(), 4u);
  // An even share is 400 / 4 = 100 plays, and 60 leaves room for chance.
  for (const auto& [name, count] : seen) EXPECT_GT(count, 60) << name << " comes up about a quarter of the time";

  AudioClipSet one("Bounce", {silentClip("Bounce")});
  EXPECT_EQ(one.next(random)->name(), "Bounce");
  EXPECT_EQ(one.next(random)->name(), "Bounce") << "a single take plays every time";
}

TEST(AudioClipSetTest, AFolderGroupsTheTakesInTheirOrderAndEveryClipIsASet) {
  Engine engine;
  auto dir = std::filesystem::temp_directory_path() / ("tumble-takes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // As text "Thud.10" sorts before "Thud.2", so the order expected below holds only if take
  // numbers are compared as numbers.
  for (const char* file : {"Thud.wav", "Thud.10.wav", "Thud.2.wav", "Bounce.wav"}) {
    auto bytes = wavBytes({}, pcm16(std::vector<int16_t>(441)));
    std::ofstream(dir / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The result counts the four clips, not the two sets they form.
  EXPECT_EQ(loadAudioClipFolder(engine.resources(), dir), 4);
  auto thud = engine.resources().get<AudioClipSet>("Thud");
  ASSERT_TRUE(thud);
  std::vector<std::string> names;
  for (const auto& c : thud->clips()) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Thud", "Thud.2", "Thud.10"}));
  EXPECT_TRUE(engine.resources().get<AudioClip>("Thud.2")) << "each take is a clip of its own too";
  auto bounce = engine.resources().get<AudioClipSet>("Bounce");
  ASSERT_TRUE(bounce);
  EXPECT_EQ(bounce->clips().size(), 1u);
  std::filesystem::remove_all(dir);

  // Added directly, without the folder loader, so no set was registered for it and find has to
  // supply one.
  engine.resources().add<AudioClip>("Lone", silentClip("Lone"));
  auto lone = AudioClipSet::find(engine.resources(), "Lone");
  ASSERT_TRUE(lone) << "a clip registered alone is found as a set of one";
  EXPECT_EQ(lone->clips().front()->name(), "Lone");
  EXPECT_FALSE(AudioClipSet::find(engine.resources(), "Nothing"));
}

TEST(AudioClipSetTest, TheEnvelopeHoldsEachBlocksPeak) {
  std::vector<int16_t> s(2205, 0);  // 0.1 s: ten blocks of 220.5 samples, 221 rounded
  s[0] = 16384;
  s[1000] = -32768;
  AudioClip clip("steps", 22050, 1, std::move(s));
  ASSERT_EQ(clip.envelope().size(), 10u);
  EXPECT_FLOAT_EQ(clip.envelope()[0], 0.5f);
  // 1000 / 221 is 4, the block of samples 884 to 1104. The value -32768 must give exactly 1.0,
  // although its magnitude does not fit in 16 bits.
  EXPECT_FLOAT_EQ(clip.envelope()[1000 / 221], 1.0f);
  EXPECT_FLOAT_EQ(clip.envelope()[9], 0.0f);
  EXPECT_FLOAT_EQ(clip.peak(), 1.0f);
}

}  // namespace
}  // namespace tumble::test
