/*
 * Plays runs through the real executable with no window and checks both what it prints and what it
 * leaves in the store. The JSON output is parsed line by line into one object per run, and the
 * stored coins and best score are then read back by further `prefs get` processes. Each test works
 * in its own data folders, because a stored best changes what a later run pays.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"

namespace tumble::test {
namespace {

// Blank lines are skipped; any other line that is not JSON makes parse throw, which fails the
// test.
std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(HeadlessPlayTest, RunsPrintOneJsonObjectEachAndTheSameArgumentsGiveTheSameOutput) {
  // Two folders give both processes the same empty start; in a shared one the second would meet
  // the first's best score and coins.
  TempDir first("play1"), second("play2");
  const std::string args = "play --headless --level 0 --runs 2 --power 0.7 --seed 5 --json --data-dir ";
  Result a = runTumble(args + first.arg());
  Result b = runTumble(args + second.arg());
  ASSERT_EQ(a.exitCode, 0) << a.out;
  EXPECT_EQ(a.out, b.out) << "a headless run is deterministic for its arguments";
  auto runs = jsonLines(a.out);
  ASSERT_EQ(runs.size(), 2u);
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& r = runs[i];
    // Runs are numbered from 1 in the output, so index 0 must report run 1.
    EXPECT_EQ(r["run"], i + 1);
    EXPECT_EQ(r["level"], 0);
    EXPECT_EQ(r["vehicle"], -1);
    EXPECT_EQ(r["seed"], 5);
    const auto& s = r["score"];
    int64_t parts = 0;
    for (const char* k : {"damage", "air", "flip", "boneBreak", "vehicle", "dismember"}) parts += s[k].get<int64_t>();
    EXPECT_EQ(s["total"].get<int64_t>(), parts) << "the total is the sum of the categories";
    // The doll comes to rest after some eight seconds: the count ends the run, long before the limit.
    EXPECT_EQ(r["endedBy"], std::string("count"));
    EXPECT_GT(r["gameSeconds"].get<double>(), 4.0);
    EXPECT_LT(r["gameSeconds"].get<double>(), 20.0);
  }
}

TEST(HeadlessPlayTest, TheCoinsARunPaysAreInTheStoreAfterwardsAndTheBetterRunIsTheBest) {
  TempDir data("coins");
  Result play = runTumble("play --headless --runs 2 --json --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0);
  auto runs = jsonLines(play.out);
  ASSERT_EQ(runs.size(), 2u);
  // The default launch on level 0 scores 4087, then 3727. At 30 points a coin the first pays 136
  // and 5 % more, 6, for beating the stored best of 0; the second, no new best, pays 124.
  ASSERT_EQ(runs[0]["score"]["total"], 4087);
  // The scores are asserted before the coins, so a changed launch or scoring stops here and not as
  // a puzzling payout.
  ASSERT_EQ(runs[1]["score"]["total"], 3727);
  // Both steps round down: 4087 / 30 is 136.2, paid as 136, and 5 % of that is 6.8, paid as 6.
  EXPECT_EQ(runs[0]["coins"], 142);
  EXPECT_EQ(runs[0]["newBest"], true);
  EXPECT_EQ(runs[1]["coins"], 124);
  EXPECT_EQ(runs[1]["newBest"], false);
  Result coin = runTumble("prefs get Coin --data-dir " + data.arg());
  ASSERT_EQ(coin.exitCode, 0) << "the balance was stored";
  // 20000 + 142 + 124 = 20266.
  EXPECT_EQ(std::stoll(coin.out), 20266) << "the runs' 142 and 124 on top of the starting balance";
  Result best = runTumble("prefs get BestScore --data-dir " + data.arg());
  ASSERT_EQ(best.exitCode, 0);
  // The entry reads level, colon, score.
  EXPECT_EQ(best.out, "0:4087\n") << "the first run's score stays the best; the second's is lower";
}

TEST(HeadlessPlayTest, AnUnknownLevelIsAClearFailure) {
  TempDir data("nolevel");
  Result r = runTumble("play --headless --level 99 --data-dir " + data.arg());
  EXPECT_EQ(r.exitCode, 1);
}

}  // namespace
}  // namespace tumble::test
