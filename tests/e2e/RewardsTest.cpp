// The free-coins video of the main menu in an emulated store build, played through the real
// executable with scripted taps, and the coins it leaves in the store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RunTumble.h"
#include "engine/platform/LoopbackServer.h"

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
  return runTumble("--size 640x360" + dailyRewardCollected(data.path) +
                   " --channel none --no-test-mode --video-seconds 1 --screenshot " + shellQuoted(data.path / "s.png") +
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

TEST(RewardsTest, TheMenuFetchesTheAdvertisingConfigurationFromTheAddressGivenForTheRun) {
  LoopbackServer server;
  ASSERT_NE(server.port(), 0) << "the loopback server did not start";
  TempDir data("adsconfig");
  Result r = runTumble("--size 640x360 --frames 300 --ads-config " + server.url("/ok") + " --screenshot " +
                       shellQuoted(data.path / "a.png") + " --data-dir " + data.arg());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  Result open = runTumble("prefs get OpenAdsOnAwake --data-dir " + data.arg());
  Result show = runTumble("prefs get TimeShowAds --data-dir " + data.arg());
  EXPECT_EQ(open.out.substr(0, open.out.find('\n')), "1");
  EXPECT_EQ(show.out.substr(0, show.out.find('\n')), "30");
  EXPECT_NE(runTumble("--ads-config ftp://example.invalid/x --screenshot " + shellQuoted(data.path / "b.png")).exitCode, 0)
      << "only an http or https address is taken";
}

// The menu on `date`, in test mode; `taps` at half the design size.
void menuOn(const TempDir& data, const std::string& date, const std::string& taps) {
  {
    std::ofstream f(data.path / "daily.txt");
    f << taps;
  }
  Result r = runTumble("--size 640x360 --date " + date + " --screenshot " + shellQuoted(data.path / "d.png") +
                       " --input " + shellQuoted(data.path / "daily.txt") + " --data-dir " + data.arg());
  ASSERT_EQ(r.exitCode, 0) << r.out;
}

TEST(RewardsTest, TheDailyRewardIsCollectedOncePerDayAndTheNextDayOffersTheNext) {
  TempDir data("daily");
  // The panel opens by itself on a new day; the first day's item is the first of six in a row.
  menuOn(data, "2027-01-05", "30 tap 145 165\n60 end\n");
  EXPECT_EQ(storedText(data, "DailyReward"), "2027:1:5:0");
  EXPECT_EQ(storedCoins(data), 20000 + 500) << "the starting balance and the first day's coins";

  // The same day again: no panel, and a tap where the item was collects nothing.
  menuOn(data, "2027-01-05", "30 tap 145 165\n60 end\n");
  EXPECT_EQ(storedText(data, "DailyReward"), "2027:1:5:0");
  EXPECT_EQ(storedCoins(data), 20500);

  // The next day offers the second day's coins, on the second item.
  menuOn(data, "2027-01-06", "30 tap 145 165\n40 tap 215 165\n70 end\n");
  EXPECT_EQ(storedText(data, "DailyReward"), "2027:1:6:1");
  EXPECT_EQ(storedCoins(data), 20500 + 1000);
}

}  // namespace
}  // namespace tumble::test
