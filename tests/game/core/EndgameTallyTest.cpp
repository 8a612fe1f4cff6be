/*
 * Checks how many coins a total score pays and when a score counts as a new best. The coin tests
 * call coinsForScore directly and pass the new-best flag by hand, while the last test asks a
 * PlayerPersistentData component that the fixture creates in a live engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/EndgameTally.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble::test {
namespace {

struct EndgameTallyTest : ::testing::Test {
  // Declared first so that the engine exists before the component is created, and outlives the
  // reference to it.
  Engine engine;
  PlayerPersistentData& data = SceneObject::create("Data").addComponent<PlayerPersistentData>();
};

TEST_F(EndgameTallyTest, CoinsFollowTheExchangeRateTheCeilingAndTheNewBestBonus) {
  struct Case {
    int64_t total;
    bool best;
    int coins;
  };
  // One coin for 30 points, rounded down: 45000 / 30 = 1500, and 29 pays 0. A new best adds 5 %,
  // 1500 + 75 = 1575, and pays at least 1 coin.
  for (Case c : {Case{45000, false, 1500}, {45000, true, 1575}, {10, true, 1}, {0, true, 1}, {0, false, 0},
                 {29, false, 0}, {30, false, 1}}) {
    EXPECT_EQ(coinsForScore(c.total, c.best), c.coins) << c.total << (c.best ? " new best" : "");
  }
}

TEST_F(EndgameTallyTest, AboveTheCeilingTheCoinsAreTheCeilingPlusADrawFrom11To999) {
  // The draw is random, so the bounds are checked over many calls.
  for (int i = 0; i < 200; ++i) {
    int plain = coinsForScore(600000, false);
    EXPECT_GE(plain, 15011);
    EXPECT_LE(plain, 15999);
    int best = coinsForScore(600000, true);  // the draw plus 5 % of it: 15011 + 750 .. 15999 + 799
    EXPECT_GE(best, 15761);
    EXPECT_LE(best, 16798);
  }
}

TEST_F(EndgameTallyTest, ATotalBeyondThe32BitRangePaysTheCeilingNotANegativeSum) {
  int coins = coinsForScore(int64_t{1} << 40, false);
  EXPECT_GE(coins, 15011);
}

TEST_F(EndgameTallyTest, OnlyABetterRunBeatsTheBestScoreAndAskingStoresNothing) {
  data.setBestScore(3, 50000);
  EXPECT_FALSE(data.beatsBestScore(3, 45000));
  EXPECT_FALSE(data.beatsBestScore(3, 50000)) << "an equal score is no new best";
  EXPECT_TRUE(data.beatsBestScore(3, 50001));
  EXPECT_TRUE(data.beatsBestScore(5, 0)) << "the first run on a level other than 0 is a new best";
  EXPECT_FALSE(data.beatsBestScore(0, 0)) << "level 0 starts with a stored best of 0";
  EXPECT_EQ(data.getBestScore(3), 50000);
  EXPECT_EQ(data.getBestScore(5), 0) << "only asked, not stored";
}

}  // namespace
}  // namespace tumble::test
