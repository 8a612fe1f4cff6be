/*
 * Checks that wave data becomes 16-bit samples, whether parsed from bytes in memory or opened from
 * a file whose samples are read later. Small wave images are built in memory, varied or damaged,
 * and then read back. A refused image gives an empty pointer and one log line, so a log capture
 * has to be in place before the call it observes. The tests that need files work in directories
 * named after the process and remove them at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble::test {
namespace {

// Copies the raw bytes of the floats, so they keep the machine's byte order, which matches a wave
// file's on a little-endian machine.
std::vector<uint8_t> floats(const std::vector<float>& v) {
  std::vector<uint8_t> b(v.size() * 4);
  std::memcpy(b.data(), v.data(), b.size());
  return b;
}

TEST(AudioClipTest, EveryCommonEncodingReadsAsTheSameSixteenBitSamples) {
  // The 8-bit encoding is unsigned with 128 as silence, so 192 is 64/128 above it, or one half,
  // and 64 is one half below. The wider integers are signed with the lowest byte first: the 24-bit
  // bytes 0, 0, 0x40 make 4194304, half of 8388608.
  struct Case {
    const char* what;
    WavFormat format;
    std::vector<uint8_t> data;
  };
  // The same three values, 0, +1/2 and -1/2 of full scale, in each encoding.
  const Case cases[] = {
      {"8-bit", {.bits = 8}, {128, 192, 64}},
      {"16-bit", {.bits = 16}, pcm16({0, 16384, -16384})},
      {"24-bit", {.bits = 24}, {0, 0, 0, 0, 0, 0x40, 0, 0, 0xC0}},
      {"32-bit", {.bits = 32}, {0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0xC0}},
      {"float", {.format = 3, .bits = 32}, floats({0.0f, 0.5f, -0.5f})},
      {"extensible 16-bit", {.bits = 16, .extensible = true}, pcm16({0, 16384, -16384})},
      {"extensible float", {.format = 3, .bits = 32, .extensible = true}, floats({0.0f, 0.5f, -0.5f})},
      {"with a padded chunk before the data", {.bits = 16, .extraChunk = true}, pcm16({0, 16384, -16384})},
  };
  for (const Case& c : cases) {
    // In the padded case a reader that skipped the chunk by its stated size, without the pad byte,
    // would land one byte off and miss the data.
    auto clip = AudioClip::parseWav(wavBytes(c.format, c.data), "c");
    ASSERT_TRUE(clip) << c.what;
    ASSERT_EQ(clip->samples().size(), 3u) << c.what;
    EXPECT_EQ(clip->samples()[0], 0) << c.what;
    // A difference of one allows for rounding, since scaling a float half by 32767 or by 32768
    // gives neighbouring values.
    EXPECT_NEAR(clip->samples()[1], 16384, 1) << c.what;
    EXPECT_NEAR(clip->samples()[2], -16384, 1) << c.what;
    EXPECT_EQ(clip->sampleRate(), 22050) << c.what;
  }
}

// 8000 samples in two channels are 4000 frames, which at 8000 frames a second last 0.5 s. Dividing
// the sample count by the rate would give 1 s.
TEST(AudioClipTest, LengthCountsFramesNotSamples) {
  auto stereo =
      AudioClip::parseWav(wavBytes({.channels = 2, .sampleRate = 8000}, pcm16(std::vector<int16_t>(8000))), "s");
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->channels(), 2);
  EXPECT_EQ(stereo->frames(), 4000u);
  EXPECT_DOUBLE_EQ(stereo->length(), 0.5);
}

TEST(AudioClipTest, BrokenFilesGiveNoClipAndSayWhatIsWrong) {
  auto good = wavBytes({}, pcm16({1, 2, 3, 4}));
  // The first 12 bytes are the RIFF header and the next 8 the format chunk's own header, so a cut
  // at 24 leaves 4 of the format's 16 bytes. The cut at 36 below ends just after the format,
  // before the data chunk starts.
  std::vector<uint8_t> truncatedFormat(good.begin(), good.begin() + 24);
  auto hugeData = good;
  // Byte 40 is the lowest byte of the data size. Four samples take 8 bytes, and the size now
  // claims 255.
  hugeData[40] = 0xFF;  // data size far past the end: what is there is kept
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;  // empty: reads
  };
  const Case cases[] = {
      {"empty", {}, "not a RIFF/WAVE file"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
      {"format cut short", truncatedFormat, "truncated format chunk"},
      {"no data", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
      {"ADPCM", wavBytes({.format = 2, .bits = 4}, {1, 2}), "unsupported encoding (format 2, 4 bits)"},
      {"12-bit", wavBytes({.bits = 12}, {1, 2}), "unsupported encoding"},
      {"six channels", wavBytes({.channels = 6}, pcm16(std::vector<int16_t>(12))), "6 channels"},
      {"no channels", wavBytes({.channels = 0}, {}), "0 channels"},
      {"rate of 0", wavBytes({.sampleRate = 0}, pcm16({1})), "sample rate 0 Hz"},
      {"data size past the end", hugeData, ""},
  };
  // From bytes, and from a file whose header alone is read at first.
  auto file = std::filesystem::temp_directory_path() / ("tumble-broken-" + std::to_string(::getpid())) / "Broken.wav";
  std::filesystem::create_directories(file.parent_path());
  for (bool fromFile : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fromFile ? ", opened from a file" : ", from bytes"));
      // Opening for output empties the file, so a short case keeps nothing of a longer one before
      // it, and the stream is closed before the clip is opened.
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
      // A new capture for each case, so the count of one line below concerns this case alone.
      LogCapture log;
      // An opened clip takes its name from the file, Broken.wav, so both ways must report the same
      // 'Broken'.
      auto clip = fromFile ? AudioClip::openWav(file) : AudioClip::parseWav(c.bytes, "Broken");
      if (*c.message == 0) {
        ASSERT_TRUE(clip);
        // For a clip opened from the file this is the deferred read, so the file must still exist
        // here. All four samples survive the false size.
        EXPECT_EQ(clip->samples().size(), 4u);
        EXPECT_EQ(clip->samples()[3], 4);
        continue;
      }
      EXPECT_FALSE(clip);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains("'Broken'"));
      EXPECT_TRUE(log.contains(c.message)) << log.lines()[0];
    }
  }
  std::filesystem::remove_all(file.parent_path());
}

TEST(AudioClipTest, AClipOpenedFromAFileKnowsItsLengthAtOnceAndReadsItsSamplesWhenFirstAsked) {
  auto dir = std::filesystem::temp_directory_path() / ("tumble-lazy-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return dir / name;
  };
  std::vector<int16_t> wave(800);
  // Even places, the first channel, hold -500, and odd places rise from 1001 to 1799. Swapped
  // channels or a shifted read would therefore show.
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<int16_t>(i % 2 ? 1000 + i : -500);
  auto bytes = wavBytes({.channels = 2, .sampleRate = 8000}, pcm16(wave));
  auto read = AudioClip::parseWav(bytes, "Wave");
  auto opened = AudioClip::openWav(write("Wave.wav", bytes));
  ASSERT_TRUE(read && opened);
  EXPECT_EQ(opened->name(), "Wave");
  // Length is asked before any samples, so it has to come from the header: 800 samples in two
  // channels are 400 frames, and 400 / 8000 is 0.05 s.
  EXPECT_EQ(opened->frames(), 400u);
  EXPECT_DOUBLE_EQ(opened->length(), 0.05);
  EXPECT_EQ(opened->samples(), read->samples());
  EXPECT_EQ(opened->envelope(), read->envelope());
  EXPECT_EQ(opened->peak(), read->peak());

  // Gone before its samples were asked for: silence of its length, said once.
  auto gone = AudioClip::openWav(write("Gone.wav", bytes));
  ASSERT_TRUE(gone);
  // Removed only after opening succeeded. The clip must not depend on an open handle to the file,
  // since on Linux a removed file stays readable through one.
  std::filesystem::remove(dir / "Gone.wav");
  LogCapture log;
  // The first request meets the missing file and gives 800 zeros, both channels' worth, so the
  // samples still agree with the 400 frames already reported.
  EXPECT_EQ(gone->samples(), std::vector<int16_t>(800, 0));
  EXPECT_EQ(gone->peak(), 0);
  EXPECT_EQ(gone->frames(), 400u);
  // Samples and peak were both asked for, yet the failure is logged once: the silence is kept
  // instead of the file being tried again.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("'Gone'"));
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, AFolderOfSoundsBecomesClipsByNameAndBadFilesAreSkipped) {
  Engine engine;
  auto dir = std::filesystem::temp_directory_path() / ("tumble-clips-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* file, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("Bounce.wav", wavBytes({}, pcm16(std::vector<int16_t>(2205))));
  write("SawActive.wav", wavBytes({.sampleRate = 44100}, pcm16(std::vector<int16_t>(441))));
  // Four bytes are too few for a wave header, so this file is logged and left out of the count,
  // while the text file is passed over.
  write("Broken.wav", {'n', 'o', 'p', 'e'});
  write("notes.txt", {'x'});

  LogCapture log;
  EXPECT_EQ(loadAudioClipFolder(engine.resources(), dir), 2);
  EXPECT_TRUE(log.contains("'Broken'"));
  auto bounce = engine.resources().get<AudioClip>("Bounce");
  ASSERT_TRUE(bounce);
  EXPECT_NEAR(bounce->length(), 0.1, 1e-9);
  ASSERT_TRUE(engine.resources().get<AudioClip>("SawActive"));
  EXPECT_FALSE(engine.resources().has<AudioClip>("notes"));

  // Cleared so that the next check sees only what the missing folder logs. That folder gives a
  // count of 0 and a message, not an exception.
  log.clear();
  EXPECT_EQ(loadAudioClipFolder(engine.resources(), dir / "missing"), 0);
  EXPECT_TRUE(log.contains("cannot read the sound folder"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tumble::test
