// The first runs' hints, drawn headless at 640 x 360 (half the design size): on a new player's
// first run the launch hint stands over the launch button and the push hint beside the standing
// doll's arrow; once the player has launched with the two taps, neither shows again.
#include <gtest/gtest.h>

#include <fstream>

#include "Picture.h"
#include "RunTumble.h"

namespace tumble::test {
namespace {

/// The hints' light yellow card: warm, bright, not the cream of the mission panel nor the doll's
/// deeper yellow.
bool hintCard(SDL_Color c) { return c.r > 235 && c.g > 215 && c.b < 224 && c.r - c.b > 30; }

// The launch button's centre is (455, 326); its hint stands above it. The doll stands in the middle
// with its arrow at its hip, left of the centre, and its hint to the left of that.
constexpr int kLaunchHint[] = {380, 240, 530, 300};
constexpr int kPushHint[] = {110, 175, 300, 225};

int hintPixels(const Picture& p, const int (&r)[4]) { return p.count(r[0], r[1], r[2], r[3], hintCard); }
// A fresh store takes the channel's language, Chinese, whose shorter hints make smaller cards than
// the English ones (about 1200 to 1400 pixels against 1500 and more); no card shows none.
constexpr int kCardPixels = 800;

Picture firstFrames(const TempDir& data, const std::string& name) {
  std::filesystem::path png = data.path / name;
  Result r = runTumble("play --level 0 --size 640x360 --frames 20 --screenshot " + shellQuoted(png) + " --data-dir " +
                       data.arg());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  return Picture(png);
}

TEST(FirstRunHintsTest, BothHintsShowOnTheFirstRunAndNeitherAfterTheFirstLaunch) {
  TempDir data("hints");
  {
    Picture first = firstFrames(data, "first.png");
    ASSERT_TRUE(first.surface);
    EXPECT_GT(hintPixels(first, kLaunchHint), kCardPixels) << "the launch hint over the launch button";
    EXPECT_GT(hintPixels(first, kPushHint), kCardPixels) << "the push hint beside the doll";
  }
  // A run that only looks, without a launch, leaves both hints to come.
  firstFrames(data, "again.png");
  EXPECT_EQ(storedText(data, "hintLaunchSeen"), "(absent)") << "nothing stored before the first launch";

  {
    std::ofstream(data.path / "launch.txt") << "10 tap 455 326\n40 tap 455 326\n60 end\n";
    Result play = runTumble("play --level 0 --size 640x360 --screenshot " + shellQuoted(data.path / "run.png") +
                            " --input " + shellQuoted(data.path / "launch.txt") + " --data-dir " + data.arg());
    ASSERT_EQ(play.exitCode, 0) << play.out;
  }
  EXPECT_EQ(storedText(data, "hintLaunchSeen"), "1");
  EXPECT_EQ(storedText(data, "hintPushSeen"), "1") << "the doll stood without a vehicle, so it went along the arrow";

  Picture later = firstFrames(data, "later.png");
  ASSERT_TRUE(later.surface);
  EXPECT_EQ(hintPixels(later, kLaunchHint), 0);
  EXPECT_EQ(hintPixels(later, kPushHint), 0);
}

}  // namespace
}  // namespace tumble::test
