/*
 * Plays ten headless runs in one data folder, then opens the menu twice on that same folder with a
 * scripted tap on the claim button. The stored achievement and coin texts, read between the
 * processes, show whether the prize is paid exactly once.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RunTumble.h"

namespace tumble::test {
namespace {

std::string quoted(const std::filesystem::path& p) {
  std::string q;
  q += '\'';
  q += p.string();
  q += '\'';
  return q;
}

// At half the design size (640 x 360): the main menu's achievements button, then the claim button
// of the first row ("Finish 10 runs").
constexpr const char* kOpenAndClaim =
    "10 tap 160 320\n"
    "30 tap 500 145\n"
    "50 end\n";

TEST(AchievementsTest, TenRunsFinishTheFirstAchievementAndItsClaimInTheMenuPaysItsPrizeOnce) {
  TempDir data("achievements");
  Result runs = runTumble("play --headless --level 0 --runs 10 --data-dir " + quoted(data.path));
  ASSERT_EQ(runs.exitCode, 0) << runs.out;
  // After the count, 0 stands for an unfinished achievement, 1 for a finished one and 2 for a
  // claimed one.
  EXPECT_EQ(storedText(data, "Achievement_runs_10"), "10:1");
  EXPECT_EQ(storedText(data, "Achievement_runs_100"), "10:0");
  // Read after the runs, so that coins gained in them are not taken for the prize.
  int before = std::stoi(storedText(data, "Coin"));

  {
    // The block closes the stream, so the whole script is on disk before the game reads it.
    std::ofstream script(data.path / "claim.txt");
    script << kOpenAndClaim;
  }
  const std::filesystem::path shot = data.path / "claimed.png", log = data.path / "log.txt";
  for (int visit = 0; visit < 2; ++visit) {  // the second visit finds nothing left to claim
    Result menu = runTumble("--size 640x360" + dailyRewardCollected(data.path) + " --screenshot " + quoted(shot) + " --input " +
                            quoted(data.path / "claim.txt") + " --log " + quoted(log) + " --data-dir " +
                            quoted(data.path));
    ASSERT_EQ(menu.exitCode, 0) << menu.out;
    EXPECT_EQ(std::stoi(storedText(data, "Coin")), before + 300) << "visit " << visit;
    EXPECT_EQ(storedText(data, "Achievement_runs_10"), "10:2");
    EXPECT_EQ(storedText(data, "Achievement_runs_100"), "10:0") << "the longer one of the same id is not paid";
  }
  EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace tumble::test
