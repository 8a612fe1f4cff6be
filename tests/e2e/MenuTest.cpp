// The menu as a player drives it through the real executable: the level list, buying a level with
// coins or unlocking it with a video in an emulated store build, playing it and coming back.
#include <gtest/gtest.h>

#include <fstream>

#include "RunTumble.h"

namespace tumble::test {
namespace {

// On a 640 x 360 window (the 1280 x 720 design at half scale): Play at the bottom centre, the
// level list's second entry (level 1) in its top row, the video offer's confirm button left of
// the middle, the launch button right of the power bar, the end screen's Menu button, pause at
// the top right and the pause panel's Levels button.
constexpr const char* kMenuSize = " --size 640x360";

TEST(MenuTest, ALevelBoughtWithCoinsFromTheListIsPlayedAndOwnedWhenThePlayerComesBack) {
  TempDir data("menu-buy");
  std::ofstream(data.path / "buy.txt") << "10 tap 320 312\n"     // Play: the level list
                                          "40 tap 257 147\n"     // level 1: bought with coins
                                          "60 tap 257 147\n"     // level 1 again: it loads
                                          "200 tap 455 326\n"    // Launch: the power bar swings
                                          "230 tap 455 326\n"    // Launch
                                          "1400 tap 240 294\n"   // the end screen's Menu
                                          "1520 tap 320 312\n"   // Play: the list again
                                          "1560 end\n";
  const std::filesystem::path shot = data.path / "list.png";
  Result play = runTumble(std::string(kMenuSize) + dailyRewardCollected(data.path) + " --screenshot " + shellQuoted(shot) + " --input " +
                          shellQuoted(data.path / "buy.txt") + " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::string log = readFile(data.path / "tumble.log");
  size_t list = log.find("changeState5"), run = log.find("scene gameplay"), tally = log.find("changeState3"),
         back = log.find("scene menu"), listAgain = log.rfind("changeState5");
  ASSERT_NE(run, std::string::npos) << log;
  EXPECT_LT(list, run);
  ASSERT_NE(tally, std::string::npos) << "the run ended on its tally";
  EXPECT_LT(run, tally);
  ASSERT_NE(back, std::string::npos);
  EXPECT_LT(tally, back);
  EXPECT_LT(back, listAgain) << "the list opened again in the new menu scene";

  EXPECT_EQ(storedText(data, "ShopItemOwned"), "LEVEL0-DOLL0-LEVEL1");
  // The scripted launch scores 2626 on level 1 (its stuck arrows asleep): at 30 points a coin 87
  // coins, and 5 % of them, 4, more for the level's first best.
  EXPECT_EQ(storedText(data, "BestScore"), " 0:0-1:2626") << "the stored list's first entry as it was, and level 1's run";
  EXPECT_EQ(storedText(data, "Coin"), "19591") << "the first launch's 20000, less the level's 500, plus the run's 91";
}

TEST(MenuTest, WithTooFewCoinsTheStoreBuildPlaysTheVideoUnlocksTheLevelByItsFlagAndStartsIt) {
  TempDir data("menu-video");
  ASSERT_EQ(runTumble("prefs set Coin 100 --data-dir " + data.arg()).exitCode, 0);
  // A store build opens on the health advisory for 3 s (180 frames) before the menu.
  std::ofstream(data.path / "video.txt") << "200 tap 320 312\n"   // Play: the level list
                                            "230 tap 257 147\n"   // level 1 without the coins: the offer
                                            "250 tap 260 225\n"   // Watch video (2 s), then the level loads
                                            "520 tap 611 29\n"    // pause
                                            "540 tap 320 240\n"   // Levels: back to the list
                                            "710 end\n";
  Result play = runTumble(std::string(kMenuSize) + dailyRewardCollected(data.path) + " --no-test-mode --video-seconds 2 --screenshot " +
                          shellQuoted(data.path / "v.png") + " --input " + shellQuoted(data.path / "video.txt") +
                          " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  std::string log = readFile(data.path / "tumble.log");
  size_t reward = log.find("RewardSuccess"), run = log.find("scene gameplay"), back = log.find("scene menu");
  ASSERT_NE(reward, std::string::npos) << log;
  ASSERT_NE(run, std::string::npos);
  EXPECT_LT(reward, run) << "the level starts once the video is watched";
  ASSERT_NE(back, std::string::npos);
  EXPECT_LT(run, back);
  EXPECT_NE(log.find("成功获得奖励，正在进入中"), std::string::npos) << "the host's tip";

  EXPECT_EQ(storedText(data, "LevelLEVEL1"), "1");
  EXPECT_EQ(storedText(data, "Coin"), "10100") << "the video's 10000 straight into the store";
  EXPECT_EQ(storedText(data, "ShopItemOwned"), "(absent)") << "a video unlock is not in the owned list";
}

}  // namespace
}  // namespace tumble::test
