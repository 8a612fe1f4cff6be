// `tumble replay FILE --video OUT`: the clip decodes as written, as long as the replay shows the
// run, with its sound, and its pictures are the game's own frames; a replay that does not
// reproduce, or a clip the disk cannot take, leaves no file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ClipProbe.h"
#include "Picture.h"
#include "RunTumble.h"
#include "game/replay/ReplayRecord.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Temporaries are hidden files beside their target.
std::vector<std::string> hiddenFilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const std::string& name : filesIn(dir))
    if (name.starts_with(".")) names.push_back(name);
  return names;
}

// The RGBA pixels of a PNG the game saved.
std::vector<uint8_t> pngPixels(const fs::path& png) {
  Picture p(png);
  if (!p.surface) return {};
  std::vector<uint8_t> px(static_cast<size_t>(p.surface->w) * p.surface->h * 4);
  for (int y = 0; y < p.surface->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * p.surface->w * 4],
                static_cast<const uint8_t*>(p.surface->pixels) + y * p.surface->pitch, static_cast<size_t>(p.surface->w) * 4);
  return px;
}

class ClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A bicycle run on level 0 that crashes hard: it has a moment to slow down for.
    Result play = runTumble("play --headless --level 0 --vehicle 2 --power 0.9 --record " + shellQuoted(file) +
                            " --data-dir " + data.arg());
    ASSERT_EQ(play.exitCode, 0) << play.out;
    record = nlohmann::json::parse(readFile(file));
    ASSERT_GE(record["moment"]["frame"].get<int>(), 0);
  }

  Result clip(const std::string& out, const std::string& more = "") {
    return runTumble("replay " + shellQuoted(file) + " --video " + shellQuoted(out) + " --size 320x180 " + more +
                         " --data-dir " + data.arg(),
                     true);
  }

  // The seconds the window's replay shows, worked out from the record: from half a second before
  // the launch (or the launch; never the frame the run is set up in) to 2.5 s past the run's end,
  // the 77 frames around the moment at 0.3 of real time.
  double expectedSeconds(bool fromLaunch) const {
    int launch = record["launchFrame"], end = record["endFrame"], moment = record["moment"]["frame"];
    int first = std::max(record["setUpFrame"].get<int>() + 1, launch - (fromLaunch ? 0 : 30));
    double seconds = 0;
    for (int f = first; f < end + 150; ++f) {
      bool slow = f <= end && f - moment > -24 && f - moment < 54;
      seconds += slow ? 1.0 / 18 : 1.0 / 60;
    }
    return seconds;
  }

  TempDir data{"clip"};
  fs::path file = data.path / "run.replay";
  nlohmann::json record;
};

TEST_F(ClipTest, EachFormatDecodesWithItsCodecsTheReplaysLengthAndItsSound) {
  struct Case {
    const char* name;
    const char* options;
    const char* video;
    const char* audio;
    double fps;
    bool fromLaunch;
  };
  for (const Case& c : {Case{"run.mp4", "", "h264", "aac", 60, false},
                        Case{"run.webm", "--fps 30 --from-launch", "vp9", "opus", 30, true}}) {
    SCOPED_TRACE(c.name);
    fs::path out = data.path / c.name;
    Result r = clip(out.string(), c.options);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("Saved the clip to " + out.string()), std::string::npos) << r.out;
    ClipProbe p = probeClip(out);
    ASSERT_TRUE(p.opened);
    EXPECT_EQ(p.videoCodec, c.video);
    EXPECT_EQ(p.audioCodec, c.audio);
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 180);
    EXPECT_DOUBLE_EQ(p.fps, c.fps);
    EXPECT_NEAR(p.videoSeconds, expectedSeconds(c.fromLaunch), 1.0 / c.fps);
    EXPECT_EQ(p.sampleRate, 48000);
    EXPECT_NEAR(p.soundSeconds, p.videoSeconds, 0.05) << "the sound lasts as long as the pictures";
    EXPECT_GT(p.soundPeak, 0.05) << "the crash is heard";
  }
  EXPECT_EQ(hiddenFilesIn(data.path), std::vector<std::string>{}) << "no temporary is left";
}

TEST_F(ClipTest, APictureOfTheClipIsTheGamesOwnFrame) {
  fs::path out = data.path / "run.mp4", shot = data.path / "frame.png";
  ASSERT_EQ(clip(out.string()).exitCode, 0);
  // Before the slow stretch every frame of the scene is one picture, from the scene's first: the
  // screenshot after 100 frames of the replay (the first loads the scene) shows the scene's frame
  // 98.
  const int frame = 98;
  ASSERT_LT(frame, record["moment"]["frame"].get<int>() - 24);
  Result s = runTumble("replay " + shellQuoted(file) + " --screenshot " + shellQuoted(shot) +
                       " --frames 100 --size 320x180 --data-dir " + data.arg());
  ASSERT_EQ(s.exitCode, 0) << s.out;
  std::vector<uint8_t> screenshot = pngPixels(shot);
  ASSERT_FALSE(screenshot.empty());
  double same = meanDifference(probeClip(out, frame).picture, screenshot);
  // Compression, yuv420p and the GL driver's edges against the software one's differ a little.
  EXPECT_LT(same, 6.0);
  // It is that frame: the pictures either side match the screenshot worse, the further the worse.
  for (int other : {frame - 6, frame - 2, frame + 2, frame + 6}) {
    double d = meanDifference(probeClip(out, other).picture, screenshot);
    EXPECT_GT(d, same) << "picture " << other;
  }
}

TEST_F(ClipTest, AReplayThatDoesNotReproduceIsRefusedAndLeavesNoFile) {
  // Sealed again, a weaker launch is another run; the replay finds it is not the recorded one.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(readFile(file));
  for (auto& e : j["events"])
    if (e[2] == "launch") e[3] = 0.3;
  j.erase("check");
  j["check"] = replayCheck(j.dump());
  std::ofstream(file, std::ios::trunc) << j.dump();
  std::vector<std::string> before = filesIn(data.path);
  Result r = clip((data.path / "run.mp4").string());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("does not play as it was recorded"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Saved"), std::string::npos) << r.out;
  EXPECT_EQ(filesIn(data.path), before);
}

TEST_F(ClipTest, AClipTheDiskCannotTakeFailsKeepsTheOldFileAndLeavesNoPartialFile) {
  fs::path out = data.path / "run.mp4";
  std::ofstream(out) << "the clip before";
  std::vector<std::string> before = filesIn(data.path);
  // Files may not grow past 64 KiB, as on a disk that fills up while the clip is written.
  Result r = runTumble("replay " + shellQuoted(file) + " --video " + shellQuoted(out) + " --size 320x180 --data-dir " +
                           data.arg(),
                       true, "ulimit -f 128; trap '' XFSZ;");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("cannot write the clip to " + out.string() + ": File too large"), std::string::npos) << r.out;
  EXPECT_EQ(readFile(out), "the clip before");
  EXPECT_EQ(filesIn(data.path), before);

  // A full device at the name is written in place and said to be full.
  fs::path full = data.path / "full.mp4";
  ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
  r = clip(full.string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("No space left on device"), std::string::npos) << r.out;
  EXPECT_EQ(fs::symlink_status(full).type(), fs::file_type::character);
}

TEST_F(ClipTest, AClipOfAnotherKindOrAnOddSizeIsRefusedAtOnce) {
  Result avi = clip((data.path / "run.avi").string());
  EXPECT_EQ(avi.exitCode, 1);
  EXPECT_NE(avi.out.find("a clip is an .mp4 or a .webm file"), std::string::npos) << avi.out;
  Result odd = runTumble("replay " + shellQuoted(file) + " --video " + shellQuoted(data.path / "run.mp4") +
                             " --size 321x180 --data-dir " + data.arg(),
                         true);
  EXPECT_EQ(odd.exitCode, 1);
  EXPECT_NE(odd.out.find("even numbers of pixels"), std::string::npos) << odd.out;
  Result fps = clip((data.path / "run.mp4").string(), "--fps 24");
  EXPECT_NE(fps.exitCode, 0);
  EXPECT_FALSE(fs::exists(data.path / "run.mp4"));
}

}  // namespace
}  // namespace tumble::test
