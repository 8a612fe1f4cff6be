// Clips are written as their name asks and read back as written; a clip that cannot be written
// says why and leaves nothing behind (a full disk) or nothing replaced (a device, a FIFO).
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../platform/TempDir.h"
#include "ClipProbe.h"
#include "engine/video/ClipEncoder.h"
#include "engine/video/EncoderThread.h"
#include "tests/ChildRun.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// 45 pictures at 30 a second make a clip of 1.5 seconds, the sound length expected below. Width
// and height are even because the encoder refuses odd ones.
constexpr int kW = 160, kH = 96, kFps = 30, kPictures = 45;

// Picture n: a bright square that moves across a dark ground, its colour changing, as BGRA bytes.
std::vector<uint8_t> testPicture(int n) {
  // The picture depends on n alone, so a test can make picture 20 again later and compare it with
  // what was decoded.
  std::vector<uint8_t> bgra(static_cast<size_t>(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &bgra[(static_cast<size_t>(y) * kW + x) * 4];
      // The square is 40 by 40 and moves 2 pixels a picture: picture 20 covers x 40 to 79, and the
      // last, 44, covers x 88 to 127, still inside the 160.
      bool inSquare = x >= n * 2 && x < n * 2 + 40 && y >= 28 && y < 68;
      p[0] = inSquare ? 40 : 90;                                 // blue
      // The last picture gives 100 + 44 * 3 = 232, so the green byte does not wrap.
      p[1] = inSquare ? static_cast<uint8_t>(100 + n * 3) : 50;  // green
      p[2] = inSquare ? 230 : 30;                                // red
      p[3] = 255;
    }
  return bgra;
}

// One picture's worth of a 440 Hz tone at half scale, stereo.
std::vector<float> testSound(int n) {
  // 48000 / 30 = 1600 sample frames for each picture, with two floats in each for left and right.
  const int frames = 48000 / kFps;
  std::vector<float> s(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    // Time counts from the start of the clip, so the tone runs on without a jump where one
    // picture's sound meets the next: picture 1 starts at sample frame 1600.
    double t = static_cast<double>(n * frames + i) / 48000;
    s[2 * i] = s[2 * i + 1] = static_cast<float>(0.5 * std::sin(2 * M_PI * 440 * t));
  }
  return s;
}

// The sample rate is left at its default, which has to be 48000 for these settings to be accepted.
ClipSettings testSettings() {
  ClipSettings s;
  s.width = kW;
  s.height = kH;
  s.fps = kFps;
  return s;
}

// Writes the whole test clip through `encoder`; "" or the first failure.
template <class Encoder>
std::string writeClip(Encoder& encoder, const fs::path& path) {
  // The encoder is a template parameter because ClipEncoder and EncoderThread take the same calls
  // in the same order: open, then a picture and its sound in turn, then finish. A failed step
  // returns at once without calling finish, and the prefix tells which step it was.
  std::string why;
  if (!encoder.open(path, testSettings(), why)) return "open: " + why;
  for (int n = 0; n < kPictures; ++n) {
    std::vector<uint8_t> picture = testPicture(n);
    std::vector<float> sound = testSound(n);
    if (!encoder.addFrame(picture.data(), kW * 4, why)) return "frame: " + why;
    // The length is passed in sample frames, so the number of floats is halved.
    if (!encoder.addSound(sound.data(), sound.size() / 2, why)) return "sound: " + why;
  }
  return encoder.finish(why) ? "" : "finish: " + why;
}

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted to compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// What `body` returns when run in a child process (limits set there stay there).
std::string inChildProcess(const std::function<std::string()>& body) {
  // The alarm ends a child that hangs after 60 seconds, so a stuck encoder fails its test instead
  // of blocking the run.
  return runInChild([] { alarm(60); }, body).out;
}

// The name picks the container by its extension; the two codec names are what the probe should
// then report.
struct FormatCase {
  const char* name;
  const char* video;
  const char* audio;
};

TEST(ClipEncoderTest, EachFormatIsReadBackWithItsCodecsPicturesAndSound) {
  // The upper-case name checks that the extension is matched without regard to case and that the
  // file keeps the name as given.
  for (const FormatCase& c : {FormatCase{"clip.mp4", "h264", "aac"}, FormatCase{"clip.webm", "vp9", "opus"},
                              FormatCase{"CLIP.MP4", "h264", "aac"}}) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each format lets the listing below show just what this one clip left.
    TempDir dir;
    ClipEncoder encoder;
    ASSERT_EQ(writeClip(encoder, dir / c.name), "");
    EXPECT_EQ(encoder.frames(), kPictures);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{c.name}) << "no temporary is left";

    ClipProbe clip = probeClip(dir / c.name, 20);
    ASSERT_TRUE(clip.opened);
    EXPECT_EQ(clip.videoCodec, c.video);
    EXPECT_EQ(clip.audioCodec, c.audio);
    EXPECT_EQ(clip.width, kW);
    EXPECT_EQ(clip.height, kH);
    EXPECT_DOUBLE_EQ(clip.fps, kFps);
    EXPECT_EQ(clip.pictures, kPictures);
    EXPECT_EQ(clip.sampleRate, 48000);
    EXPECT_EQ(clip.channels, 2);
    // The length has some slack because audio codecs work in blocks of samples. The peak is
    // compared with the tone's amplitude of 0.5.
    EXPECT_NEAR(clip.soundSeconds, 1.5, 0.05);
    EXPECT_NEAR(clip.soundPeak, 0.5, 0.1);
    // Picture 20 is the picture given, within what compression and yuv420p leave.
    std::vector<uint8_t> given = testPicture(20);
    for (size_t i = 0; i < given.size(); i += 4) std::swap(given[i], given[i + 2]);  // BGRA to RGBA
    EXPECT_LT(meanDifference(clip.picture, given), 6.0);
  }
}

TEST(ClipEncoderTest, ThroughItsThreadTheClipIsTheSame) {
  TempDir dir;
  EncoderThread encoder;
  ASSERT_EQ(writeClip(encoder, dir / "clip.mp4"), "");
  ClipProbe clip = probeClip(dir / "clip.mp4");
  EXPECT_EQ(clip.pictures, kPictures);
  EXPECT_NEAR(clip.soundSeconds, 1.5, 0.05);
}

TEST(ClipEncoderTest, WhatIsNoClipIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(ClipSettings&)> change;
    const char* says;
  };
  // Each case departs from settings that are otherwise valid in one point, so the message can be
  // tied to it. The first changes no setting because its name is what is wrong.
  const std::vector<Case> cases = {
      {"clip.avi", [](ClipSettings&) {}, "a clip is an .mp4 or a .webm file"},
      {"clip.mp4", [](ClipSettings& s) { s.width = 161; }, "even numbers of pixels"},
      {"clip.mp4", [](ClipSettings& s) { s.fps = 0; }, "1 to 240 pictures a second"},
      {"clip.webm", [](ClipSettings& s) { s.sampleRate = 44100; }, "48000 samples a second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    TempDir dir;
    ClipSettings settings = testSettings();
    c.change(settings);
    ClipEncoder encoder;
    std::string why;
    EXPECT_FALSE(encoder.open(dir / c.name, settings, why));
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_TRUE(namesIn(dir.path()).empty());
  }
}

TEST(ClipEncoderTest, AFullDiskFailsTheClipKeepsTheOldFileAndLeavesNoPartialFile) {
  TempDir dir;
  writeFile(dir / "old.mp4", "the clip before");
  // Files may not grow past 20 KiB in the child, as on a disk that fills up mid-clip.
  std::string report = inChildProcess([&] {
    // By default SIGXFSZ would kill the child at the limit. Ignored, it lets the write fail with
    // EFBIG, whose text "File too large" the report must carry.
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{20480, 20480};
    setrlimit(RLIMIT_FSIZE, &lim);
    ClipEncoder encoder;
    return writeClip(encoder, dir / "old.mp4");
  });
  EXPECT_NE(report.find("File too large"), std::string::npos) << report;
  // The old content survives a clip that failed partway, so the new one may not be written over it
  // before it is complete.
  EXPECT_EQ(readFile(dir / "old.mp4"), "the clip before");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"old.mp4"});

  // A new name the same: nothing is left under it or beside it.
  report = inChildProcess([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{20480, 20480};
    setrlimit(RLIMIT_FSIZE, &lim);
    // This time the encoder runs behind its thread, so the write error also has to come back to
    // the caller through `why`.
    EncoderThread encoder;
    return writeClip(encoder, dir / "new.webm");
  });
  EXPECT_NE(report.find("File too large"), std::string::npos) << report;
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"old.mp4"});
}

TEST(ClipEncoderTest, ADeviceIsWrittenInPlaceAndAFullOneSaysSo) {
  TempDir dir;
  fs::path null = dir / "null.mp4", full = dir / "full.mp4";
  // On Linux, character device 1, 3 discards what is written to it and 1, 7 fails each write with
  // ENOSPC. Making such nodes needs privileges, so the test stops here without them.
  ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
  ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
  ClipEncoder toNull;
  EXPECT_EQ(writeClip(toNull, null), "");
  ClipEncoder toFull;
  std::string report = writeClip(toFull, full);
  EXPECT_NE(report.find("No space left on device"), std::string::npos) << report;
  // The nodes must still be devices afterwards. Finishing a clip by renaming a temporary over the
  // name would have left a regular file.
  EXPECT_EQ(fs::symlink_status(null).type(), fs::file_type::character);
  EXPECT_EQ(fs::symlink_status(full).type(), fs::file_type::character);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"full.mp4", "null.mp4"}));
}

TEST(ClipEncoderTest, AFolderOrAFifoNothingReadsIsRefusedAndLeftAsItWas) {
  TempDir dir;
  fs::create_directory(dir / "folder.mp4");
  // Opening a FIFO for writing normally waits for a reader, and none comes here, so the encoder
  // has to refuse it instead of blocking.
  ASSERT_EQ(mkfifo((dir / "fifo.mp4").c_str(), 0600), 0);
  for (const char* name : {"folder.mp4", "fifo.mp4"}) {
    SCOPED_TRACE(name);
    ClipEncoder encoder;
    std::string why;
    EXPECT_FALSE(encoder.open(dir / name, testSettings(), why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_TRUE(fs::is_directory(dir / "folder.mp4"));
  EXPECT_EQ(fs::symlink_status(dir / "fifo.mp4").type(), fs::file_type::fifo);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"fifo.mp4", "folder.mp4"}));
}

}  // namespace
}  // namespace tumble::test
