// The free-coins video of the main menu in an emulated store build, played through the real
// executable with scripted taps, and the coins it leaves in the store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RunTumble.h"

namespace tumble::test {
namespace {

int storedCoins(const TempDir& data) {
  Result r = runTumble("prefs get Coin --data-dir " + data.arg());
  EXPECT_EQ(r.exitCode, 0) << "Coin is stored";
  return r.exitCode == 0 ? std::stoi(r.out) : 0;
}

std::string readLog(const TempDir& data) {
  std::ifstream in(data.path / "log.txt");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// At half the design size (640 x 360) every tap is at half its design position: the menu's
// free-coins button at the right edge, the emulated video's skip button in the middle.
Result playMenu(const TempDir& data, const std::string& script) {
  {
    std::ofstream f(data.path / "taps.txt");
    f << script;
  }
  // Channel "none" opens the menu at once, without the advisory screen.
  return runTumble("--size 640x360 --channel none --no-test-mode --video-seconds 1 --screenshot " + shellQuoted(data.path / "s.png") +
                   " --input " + shellQuoted(data.path / "taps.txt") + " --log " + shellQuoted(data.path / "log.txt") +
                   " --data-dir " + data.arg());
}

TEST(RewardsTest, AWatchedFreeCoinsVideoOnTheMenuLeaves10000CoinsInTheStore) {
  TempDir data("freecoins");
  ASSERT_EQ(runTumble("prefs set Coin 500 --data-dir " + data.arg()).exitCode, 0);
  Result play = playMenu(data, "20 tap 575 120\n"  // Free coins: a one-second video
                               "120 end\n");
  ASSERT_EQ(play.exitCode, 0) << play.out;
  std::string log = readLog(data);
  EXPECT_NE(log.find("host: playing a 1 s video"), std::string::npos) << log;
  EXPECT_NE(log.find("RewardSuccess"), std::string::npos);
  EXPECT_EQ(storedCoins(data), 10500);
}

TEST(RewardsTest, ASkippedFreeCoinsVideoLeavesTheCoinsAsTheyWere) {
  TempDir data("skipcoins");
  ASSERT_EQ(runTumble("prefs set Coin 500 --data-dir " + data.arg()).exitCode, 0);
  Result play = playMenu(data, "20 tap 575 120\n"  // Free coins
                               "40 tap 320 230\n"  // Skip (no reward)
                               "140 end\n");
  ASSERT_EQ(play.exitCode, 0) << play.out;
  std::string log = readLog(data);
  EXPECT_NE(log.find("host: playing a 1 s video"), std::string::npos) << log;
  EXPECT_EQ(log.find("RewardSuccess"), std::string::npos);
  EXPECT_EQ(storedCoins(data), 500);
}

}  // namespace
}  // namespace tumble::test
