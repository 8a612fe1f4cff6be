#include <gtest/gtest.h>

#include <fstream>

#include "RunTumble.h"

namespace tumble::test {
namespace {

/// Writes an input script for the real executable.
std::string script(const TempDir& dir, const std::string& lines) {
  std::filesystem::path p = dir.path / "input.txt";
  std::ofstream(p) << lines;
  return shellQuoted(p);
}

// On a 640 x 360 window (the 1280 x 720 design at half scale): the launch button sits right of the
// power bar at the bottom, pause at the top right, and the pause panel's resume button a little
// above the centre.
constexpr const char* kHudSize = " --size 640x360";
constexpr const char* kLaunchAndPause =
    "10 tap 455 326\n"  // start charging the power bar
    "40 tap 455 326\n"  // launch with the bar where it is
    "120 tap 611 29\n"  // pause mid-flight
    "180 tap 320 171\n";  // resume

TEST(HudTest, ScriptedTapsLaunchPauseResumeAndTheEndScreenPaysTheCoins) {
  TempDir data("hud");
  TempDir files("hud-files");
  std::string shot = (files.path / "end.png").string();
  std::filesystem::path log = files.path / "play.log";
  Result play = runTumble("play --level 0 --screenshot '" + shot + "' --frames 1500" + kHudSize + " --input " +
                          script(files, kLaunchAndPause) + " --data-dir " + data.arg() + " --log '" + log.string() + "'");
  ASSERT_EQ(play.exitCode, 0) << play.out;
  EXPECT_TRUE(std::filesystem::exists(shot));

  // The taps hit their buttons: the charge and the launch, the pause panel (screen state 6 to the
  // host), and at the end the tally's screen state 3.
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  size_t charge = text.find("down true"), launch = text.find("down false"), paused = text.find("changeState6"),
         tallied = text.find("changeState3");
  ASSERT_NE(launch, std::string::npos) << text;
  EXPECT_LT(charge, launch);
  ASSERT_NE(paused, std::string::npos);
  EXPECT_LT(launch, paused);
  ASSERT_NE(tallied, std::string::npos) << "the end screen finished its tally";
  EXPECT_LT(paused, tallied);

  // The launch at frame 40 scores 3331 on level 0, beating the stored best of 0: at 30 points a
  // coin that is 111 coins, and 5 % of them, 5, more for the new best, paid once the end screen
  // has counted up.
  Result best = runTumble("prefs get BestScore --data-dir " + data.arg());
  ASSERT_EQ(best.exitCode, 0);
  EXPECT_EQ(best.out, "0:3331\n");
  EXPECT_EQ(storedInt(data, "Coin"), 20116) << "paid on top of the starting balance";
}

TEST(HudTest, WithoutALaunchNothingIsPaid) {
  TempDir data("hud-idle");
  TempDir files("hud-idle-files");
  Result play = runTumble("play --level 0 --screenshot '" + (files.path / "idle.png").string() +
                          "' --frames 400" + kHudSize + " --input " + script(files, "30 tap 611 29\n90 tap 320 171\n") +
                          " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0);
  Result coin = runTumble("prefs get Coin --data-dir " + data.arg());
  ASSERT_EQ(coin.exitCode, 0) << "the starting balance is stored at the first launch";
  EXPECT_EQ(std::stoll(coin.out), 20000) << "no run ended, so no coins were paid";
}

}  // namespace
}  // namespace tumble::test
