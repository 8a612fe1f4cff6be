// How the doll behaves on a test ground shaped like the first level (a start platform 12 high, a
// slope, flat ground): ranges that keep the thresholds meaningful, not exact scores. Each run
// prints its tally.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/Rigidbody.h"
#include "DollWorld.h"

namespace tumble::test {
namespace {

struct Tally {
  float seconds = 0, airTime = 0, flips = 0;
  int64_t total = 0;
  size_t hits = 0, broken = 0, torn = 0;
  bool endedByCount = false;
};

/// Launches doll `dollId` at `power` (from `dropFrom` above the flat ground when given) and plays the
/// run to its end.
Tally playRun(float power, uint64_t seed, int dollId = 0, float dropFrom = 0) {
  DollWorld w(TestLevel::Ground, dollId, seed);
  if (dropFrom > 0) w.doll().transform().setPosition({80, dropFrom, 0});
  Tally t;
  for (auto& p : w.doll().partOrder) p->OnHit.add([&t](int, DollPart*) { ++t.hits; });
  w.launch(power);
  t.seconds = w.runToEnd(100);
  Doll& d = w.doll();
  t.airTime = d.TotalAirTime;
  t.flips = d.TotalFlipCount;
  t.total = w.score().totalScore;
  t.broken = d.listBreakPart.size();
  t.torn = d.listTearedPart.size();
  t.endedByCount = w.gc->State() == GAMESTATE::POSTGAME && t.seconds < 89;
  std::printf("[ tally ] doll %d power %.2f seed %llu%s: %.1f s, air %.2f s, flips %.0f, hits %zu, bones %zu, torn %zu, "
              "total %lld\n",
              dollId, power, static_cast<unsigned long long>(seed), dropFrom > 0 ? " dropped" : "", t.seconds, t.airTime,
              t.flips, t.hits, t.broken, t.torn, static_cast<long long>(t.total));
  return t;
}

TEST(DollTuning, AFullPowerLaunchFliesTumblesHitsAndComesToRest) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    Tally t = playRun(1.0f, seed);
    EXPECT_GT(t.airTime, 1.5f);
    EXPECT_GE(t.flips, 1);
    EXPECT_GE(t.hits, 5u);
    EXPECT_LE(t.broken, 6u) << "a crash, not a wreck";
    EXPECT_EQ(t.torn, 0u) << "tearing is not an every-run event";
    EXPECT_TRUE(t.endedByCount);
    EXPECT_GE(t.seconds, 5.0f);
    EXPECT_LE(t.seconds, 20.0f);
  }
}

TEST(DollTuning, EveryDollFliesAtFullPowerAndLessAtHalf) {
  for (int id = 0; id < 8; ++id) {
    SCOPED_TRACE(id);
    Tally full = playRun(1.0f, 7, id);
    Tally half = playRun(0.5f, 7, id);
    EXPECT_GT(full.airTime, half.airTime);
    EXPECT_GT(half.airTime, 0.5f);
    EXPECT_EQ(half.broken, 0u) << "a gentle launch breaks nothing";
    EXPECT_EQ(full.torn + half.torn, 0u);
    EXPECT_TRUE(full.endedByCount && half.endedByCount);
    EXPECT_LE(full.seconds, 20.0f);
  }
}

TEST(DollTuning, ASoftFallBreaksNoBoneAndStillEndsTheRun) {
  Tally t = playRun(0.0f, 1);  // no push: the doll topples over on the platform
  EXPECT_EQ(t.broken, 0u);
  EXPECT_TRUE(t.endedByCount);
  EXPECT_GE(t.seconds, 5.0f);
  EXPECT_LE(t.seconds, 20.0f);
}

TEST(DollTuning, AHardCrashBreaksBones) {
  Tally t = playRun(0.0f, 1, 0, 45);  // a fall of some 43 units onto flat ground
  EXPECT_GE(t.broken, 1u);
  EXPECT_EQ(t.torn, 0u) << "a fall breaks bones; it takes more to tear a limb off";
  EXPECT_TRUE(t.endedByCount);
}

TEST(DollTuning, TearingALimbOffTakesAViolentBlast) {
  for (float speed : {200.0f, 450.0f}) {
    DollWorld w(TestLevel::Ground);
    w.launch(0);
    w.seconds(2);
    // A blast at the arm: what an explosive or a hard hazard does to it.
    for (const char* name : {"LeftArm", "LeftHand"})
      w.part(name).rigidbody->addForce({0, speed, 0}, ForceMode::VelocityChange);
    w.seconds(1);
    EXPECT_EQ(w.doll().listTearedPart.empty(), speed < 300) << speed;
  }
}

}  // namespace
}  // namespace tumble::test
