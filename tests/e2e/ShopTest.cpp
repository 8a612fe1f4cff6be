#include <gtest/gtest.h>

#include <fstream>

#include "RunTumble.h"

namespace tumble::test {
namespace {

// The screen is drawn at half the design size (640 x 360) to keep the software drawing quick, so
// every tap is at half its design position.
constexpr const char* kShopSize = " --size 640x360";

// The HUD's vehicle button, the bicycle's entry (second in the list, after the empty choice), the
// launch button twice (a swing of the power bar), and the eject button, which the run shows only
// when the doll rides a vehicle.
constexpr const char* kBuyAndRide =
    "5 tap 48 224\n"    // Vehicle: the list opens
    "20 tap 227 125\n"  // the bicycle: bought with coins
    "40 tap 227 125\n"  // the bicycle again: into the run, the list closes
    "60 tap 455 325\n"  // Launch: the power bar swings
    "90 tap 455 325\n"  // Launch: off it goes
    "150 tap 48 333\n"  // Eject
    "170 end\n";

TEST(ShopTest, AVehicleBoughtInTheGameplaySceneRidesInTheRunAndIsOwnedInTheStoreAfterwards) {
  TempDir data("shop");
  ASSERT_EQ(runTumble("prefs set Coin 50000 --data-dir " + shellQuoted(data.path)).exitCode, 0);
  {
    std::ofstream script(data.path / "buy.txt");
    script << kBuyAndRide;
  }
  const std::filesystem::path log = data.path / "log.txt", shot = data.path / "end.png";
  Result play = runTumble(std::string("play --level 0") + kShopSize + " --screenshot " + shellQuoted(shot) + " --input " +
                          shellQuoted(data.path / "buy.txt") + " --log " + shellQuoted(log) + " --data-dir " + shellQuoted(data.path));
  ASSERT_EQ(play.exitCode, 0) << play.out;
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::string lines = readFile(log);
  EXPECT_NE(lines.find("Call Eject"), std::string::npos) << "the eject button showed, so the doll rode a vehicle";

  Result owned = runTumble("prefs get ShopItemOwned --data-dir " + shellQuoted(data.path));
  ASSERT_EQ(owned.exitCode, 0);
  EXPECT_EQ(owned.out.substr(0, owned.out.find('\n')), "LEVEL0-DOLL0-VEHICLE0");
  EXPECT_EQ(storedInt(data, "VEHICLE0"), 1) << "the ownership flag the lists leave behind";
  EXPECT_EQ(storedInt(data, "Coin"), 50000 - 500) << "the bicycle's price paid once";
}

TEST(ShopTest, WithTooFewCoinsTheStoreBuildPlaysTheVideoAndGrantsTheVehicleAfterIt) {
  TempDir data("shopvideo");
  ASSERT_EQ(runTumble("prefs set Coin 0 --data-dir " + shellQuoted(data.path)).exitCode, 0);
  {
    std::ofstream script(data.path / "video.txt");
    script << "5 tap 48 224\n"    // Vehicle
              "20 tap 320 125\n"  // the bouncy ball, without coins: the offer of a video
              "40 tap 260 223\n"  // Watch video
              "200 end\n";        // a 2 s video counted down in the overlay
  }
  const std::filesystem::path log = data.path / "log.txt";
  Result play = runTumble(std::string("play --level 0") + kShopSize + " --no-test-mode --video-seconds 2 --screenshot " +
                          shellQuoted(data.path / "v.png") + " --input " + shellQuoted(data.path / "video.txt") + " --log " +
                          shellQuoted(log) + " --data-dir " + shellQuoted(data.path));
  ASSERT_EQ(play.exitCode, 0) << play.out;
  std::string lines = readFile(log);
  EXPECT_NE(lines.find("RewardSuccess"), std::string::npos);
  EXPECT_EQ(storedInt(data, "VEHICLE1"), 1);
  Result owned = runTumble("prefs get ShopItemOwned --data-dir " + shellQuoted(data.path));
  EXPECT_NE(owned.exitCode, 0) << "a video unlock leaves the owned list as it was (here: never written)";
}

}  // namespace
}  // namespace tumble::test
