/*
 * Checks how points are added up by category and in total, and how listeners hear of each change.
 * Most tests drive the fixture's own Score and collect the totals it raises in `raised`. One goes
 * through the controller instead, whose separate score takes points or drops them according to the
 * run's state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/core/Score.h"
#include "game/run/GameController.h"

namespace tumble::test {
namespace {

// A score counts what it is given; the run (here a controller never stepped, which only holds the
// state it is given) lets points count while it is in SIMULATING.
struct ScoreTest : ::testing::Test {
  // The engine comes first because SetUp creates the controller's scene object in it.
  Engine engine;
  GameController* controller = nullptr;
  Score score;
  std::vector<int64_t> raised;
  void SetUp() override {
    controller = &SceneObject::create("GameController").addComponent<GameController>();
    controller->State(GAMESTATE::SIMULATING);
    // The listener is added after the state is set and before a test adds points, so `raised`
    // holds the totals in the order the test caused them.
    score.OnScoreChange.add([this](int64_t total) { raised.push_back(total); });
  }
};

TEST_F(ScoreTest, EachCategoryAddsToItsCounterAndTheTotal) {
  struct Case {
    SCORE_TYPE type;
    // A pointer to member lets one loop read a different counter for each category.
    int64_t Score::*counter;
  };
  // The amount grows tenfold each time, so each category leaves its own digit in the total: 10,
  // 110, 1110 and so on. Points put in the wrong counter or added twice would show.
  int64_t amount = 10;
  int64_t expectedTotal = 0;
  for (const Case& c : {Case{SCORE_TYPE::DAMAGE, &Score::damageScore}, Case{SCORE_TYPE::AIR, &Score::airScore},
                        Case{SCORE_TYPE::FLIP, &Score::flipScore},
                        Case{SCORE_TYPE::BONEBREAK, &Score::boneBreakScore},
                        Case{SCORE_TYPE::VEHICLE, &Score::vehicleScore},
                        Case{SCORE_TYPE::DISMEMBER, &Score::dismemberScore}}) {
    score.addScore(amount, c.type);
    expectedTotal += amount;
    EXPECT_EQ(score.*c.counter, amount) << scoreTypeName(c.type);
    EXPECT_EQ(score.category(c.type), amount);
    EXPECT_EQ(score.totalScore, expectedTotal);
    amount *= 10;
  }
  // Listeners get the running total, not the amount just added.
  EXPECT_EQ(raised, (std::vector<int64_t>{10, 110, 1110, 11110, 111110, 1111110}));
}

TEST_F(ScoreTest, CountersHoldMoreThan32Bits) {
  // 3,000,000,000 is already more than a signed 32-bit number holds, and the sum of 6,000,000,000
  // is more than an unsigned one does, so both the argument and the counters must be wider.
  score.addScore(3'000'000'000LL, SCORE_TYPE::VEHICLE);
  score.addScore(3'000'000'000LL, SCORE_TYPE::VEHICLE);
  EXPECT_EQ(score.vehicleScore, 6'000'000'000LL);
  EXPECT_EQ(score.totalScore, 6'000'000'000LL);
  EXPECT_EQ(raised.back(), 6'000'000'000LL);
}

TEST_F(ScoreTest, TheRunDropsPointsOutsideTheSimulation) {
  // The controller has a score of its own, so the listener goes on that one and not on the
  // fixture's.
  std::vector<int64_t> runRaised;
  controller->score.OnScoreChange.add([&](int64_t total) { runRaised.push_back(total); });
  for (GAMESTATE state : {GAMESTATE::JUST_LOADED, GAMESTATE::PREGAME_READY, GAMESTATE::PREGAME_PROPS,
                          GAMESTATE::POSTGAME, GAMESTATE::PAUSE}) {
    controller->State(state);
    controller->addScore(500, SCORE_TYPE::DAMAGE);
    EXPECT_EQ(controller->score.totalScore, 0) << gameStateName(state);
    EXPECT_EQ(controller->score.damageScore, 0) << gameStateName(state);
  }
  EXPECT_TRUE(runRaised.empty());
  // The same call with the same points now counts, which shows that the state alone held them back
  // before.
  controller->State(GAMESTATE::SIMULATING);
  controller->addScore(500, SCORE_TYPE::DAMAGE);
  EXPECT_EQ(controller->score.totalScore, 500);
}

// Uses no fixture, so neither an engine nor a controller exists while this score counts.
TEST(ScoreValueTest, AScoreCountsOnItsOwnAndItsFiguresAreAPlainValue) {
  Score score;
  score.addScore(500, SCORE_TYPE::DAMAGE);
  score.addScore(20, SCORE_TYPE::AIR);
  ScoreFigures kept = score.figures();
  // Resetting after the figures were taken shows that they are a copy: 500 + 20 = 520 stays in
  // `kept` while the score goes back to 0.
  score.reset();
  EXPECT_EQ(kept.totalScore, 520);
  EXPECT_EQ(kept.category(SCORE_TYPE::AIR), 20);
  EXPECT_EQ(score.totalScore, 0) << "the figures taken stay as they were";
}

TEST_F(ScoreTest, ZeroPointsStillRaiseTheUnchangedTotal) {
  score.addScore(40, SCORE_TYPE::AIR);
  // Adding nothing still calls the listeners, so one that counts calls cannot take each as a
  // change in the total.
  score.addScore(0, SCORE_TYPE::FLIP);
  EXPECT_EQ(raised, (std::vector<int64_t>{40, 40}));
}

TEST_F(ScoreTest, ResetClearsEveryCounterAndRaisesZeroEvenWhenAlreadyZero) {
  score.reset();
  EXPECT_EQ(raised, (std::vector<int64_t>{0}));
  score.addScore(7, SCORE_TYPE::DAMAGE);
  score.addScore(9, SCORE_TYPE::BONEBREAK);
  score.reset();
  for (int64_t v : {score.totalScore, score.damageScore, score.airScore, score.flipScore, score.boneBreakScore,
                    score.vehicleScore, score.dismemberScore})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(raised.back(), 0);
  // Resetting raises outside the simulation too: a new run starts before the launch.
  controller->State(GAMESTATE::PREGAME_READY);
  // Emptied so that the comparison below sees just the zero raised by the next reset.
  raised.clear();
  score.reset();
  EXPECT_EQ(raised, (std::vector<int64_t>{0}));
}

}  // namespace
}  // namespace tumble::test
