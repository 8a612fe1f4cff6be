/*
 * Tests one achievement's life, from progress through finished to claimed, as kept in a single
 * preference string "progress:state". Updates and claims go either to a GameAchievement directly
 * or through GameFlowData, which finds the definitions by id and pays prizes into
 * PlayerPersistentData. The record is read back from the shared preferences, so the tests check
 * the stored text as well as the accessors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameAchievement.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble::test {
namespace {

// The engine member comes first, so it exists before the shared preferences are fetched and before
// a test creates scene objects. Stderr logging is off during a test and back on afterwards.
struct GameAchievementTest : ::testing::Test {
  Engine engine;
  Prefs& prefs = Prefs::shared();
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

TEST_F(GameAchievementTest, TenRunsFinishItThenOneClaimPaysOnceAndNothingMoves) {
  auto c = std::make_shared<Catalogue>();
  // The values are id, target, prize and preference key: ten runs pay 500 coins. The second
  // definition, id 7, counts coins earned and is there to notice the payment.
  c->achievements = {{0, 10, 500, "runs10"}, {7, 1'000'000, 0, "coinsEarned"}};
  auto& flow = SceneObject::create("Catalogue").addComponent<GameFlowData>(c);
  auto& data = SceneObject::create("PlayerData").addComponent<PlayerPersistentData>();
  GameAchievement& runs = flow.achievementPool[0];

  // Nine runs stay one short of the target of 10, so the state must not change until the tenth.
  for (int run = 1; run <= 9; ++run) flow.UpdateAchievement(0, 1);
  EXPECT_EQ(runs.currentState(), GameAchievement::kInProgress);
  flow.UpdateAchievement(0, 1);
  EXPECT_EQ(runs.currentState(), GameAchievement::kFinished);
  EXPECT_EQ(runs.currentPlayingAmount(), 10);

  flow.TakeAchievement(0);
  EXPECT_EQ(data.Coin(), 20000 + 500) << "the prize on top of the starting balance";
  EXPECT_EQ(runs.currentState(), GameAchievement::kClaimed);
  EXPECT_EQ(flow.CountComplete(), 1);
  EXPECT_EQ(flow.achievementPool[1].currentPlayingAmount(), 500) << "a claimed prize counts as coins earned";

  // State 2 is claimed, and a claimed record is frozen: progress stays 10 instead of becoming 11.
  flow.UpdateAchievement(0, 1);  // an eleventh run
  EXPECT_EQ(prefs.getString("runs10", ""), "10:2");
}

TEST_F(GameAchievementTest, ProgressGrowsPastTheTargetOnlyInTheUpdateThatFinishesIt) {
  GameAchievement a(1, 10, 0, "score");
  // One update may overshoot: 25 against a target of 10 is stored whole as "25:1". From then on
  // the state is finished and further amounts are dropped.
  a.UpdateAchievement(25);
  EXPECT_EQ(prefs.getString("score", ""), "25:1");
  a.UpdateAchievement(5);
  EXPECT_EQ(a.currentPlayingAmount(), 25);
  a.UpdateAchievement(3'000'000'000LL);  // frozen, also for amounts beyond 32 bits
  EXPECT_EQ(a.currentPlayingAmount(), 25);

  GameAchievement big(1, 2'000'000'000, 0, "bigScore");
  // 1,500,000,000 is below the target and the second update brings 3,000,000,000, more than a
  // signed 32-bit integer can hold.
  big.UpdateAchievement(1'500'000'000);
  big.UpdateAchievement(1'500'000'000);
  EXPECT_EQ(prefs.getString("bigScore", ""), "3000000000:1") << "progress is 64-bit";
}

TEST_F(GameAchievementTest, PropertiesWriteProgressAndStateTogether) {
  GameAchievement a(4, 50, 100, "air");
  EXPECT_EQ(a.currentPlayingAmount(), 0);
  EXPECT_EQ(a.currentState(), 0);
  EXPECT_FALSE(prefs.hasKey("air")) << "an absent record reads as 0:0";
  prefs.setString("air", "40:0");
  EXPECT_EQ(a.currentPlayingAmount(), 40);
  // Setting one half must carry the other along, because both share one string: the state changes
  // and 40 stays, then the progress changes and state 1 stays.
  a.currentState(1);
  EXPECT_EQ(prefs.getString("air", ""), "40:1");
  a.currentPlayingAmount(44);
  EXPECT_EQ(prefs.getString("air", ""), "44:1");
}

TEST_F(GameAchievementTest, ADamagedRecordReadsItsBrokenPartAsZeroAndCanStillAdvance) {
  struct Case {
    const char* stored;
    int64_t progress;
    int state;
    const char* afterUpdateBy5;
  };
  // The two parts are read separately. "40:7" keeps its 40, but 7 is no known state and reads as
  // 0, so adding 5 gives "45:0". " 12 : 1 " is read despite its blanks as finished, so the update
  // leaves the stored text untouched.
  for (const Case& c : {Case{"abc", 0, 0, "5:0"}, Case{"40", 40, 0, "45:0"}, Case{"40:x", 40, 0, "45:0"},
                        Case{":", 0, 0, "5:0"}, Case{"40:7", 40, 0, "45:0"}, Case{" 12 : 1 ", 12, 1, " 12 : 1 "},
                        Case{"", 0, 0, "5:0"}}) {
    prefs.setString("flips", c.stored);
    GameAchievement a(5, 100, 0, "flips");
    EXPECT_EQ(a.currentPlayingAmount(), c.progress) << '"' << c.stored << '"';
    EXPECT_EQ(a.currentState(), c.state) << '"' << c.stored << '"';
    a.UpdateAchievement(5);
    EXPECT_EQ(prefs.getString("flips", ""), c.afterUpdateBy5) << '"' << c.stored << '"';
  }
}

TEST_F(GameAchievementTest, WithoutPlayerDataAClaimKeepsThePrizeForLater) {
  GameAchievement a(3, 1, 700, "torn");
  a.UpdateAchievement(1);
  LogCapture log;
  // No PlayerPersistentData exists in this test, so there is nowhere to pay the 700 coins. The
  // state has to stay finished, since moving on to claimed would lose the prize.
  a.TakeReward();
  EXPECT_EQ(a.currentState(), GameAchievement::kFinished);
  EXPECT_TRUE(log.contains("no player data"));
  EXPECT_FALSE(prefs.hasKey("Coin"));
}

TEST_F(GameAchievementTest, DescriptionsComeFromTheLanguagePackKeyOfTheirId) {
  struct Case {
    int id;
    std::string_view key;
  };
  for (const Case& c : {Case{0, "completedismount"}, Case{1, "scorepoints"}, Case{2, "breakbonetimes"},
                        Case{3, "dismemberparts"}, Case{4, "onairfor"}, Case{5, "doflips"},
                        Case{6, "breakvehicleparts"}, Case{7, "earncoins"}, Case{8, "watchvideostime"},
                        Case{9, "secretachievement"}, Case{10, ""}, Case{-1, ""}})
    EXPECT_EQ(GameAchievement::descKey(c.id), c.key) << c.id;

  // The target, 10, is what fills {0}; the id and the prize do not appear in the text.
  GameAchievement a(0, 10, 0, "k");
  EXPECT_EQ(a.detailDesc("Complete {0} runs"), "Complete 10 runs");
  EXPECT_EQ(a.detailDesc("完成{0}次"), "完成10次");
  EXPECT_EQ(a.detailDesc("Broken {1} text {"), "Broken {1} text {") << "a bad pack text is shown as it is";
}

}  // namespace
}  // namespace tumble::test
