// The beat of stillness on the hardest hit of a run: which hits stop the picture, how the window's
// pace drops and comes back, and what ends or prevents it (a pause, a new run, a replay, slow
// motion switched off). What a frame computes never changes: a run's tally is the same with it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ragdoll/DollPart.h"
#include "game/run/HitStop.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

TEST(HitStop, OnlyABoneBreakingHitHarderThanAnyBeforeItStopsThePicture) {
  struct Case {
    int damage, hardestSoFar;
    bool stops;
  };
  const Case cases[] = {
      {59, 0, false},  // below the doll's bone-breaking force of 60
      {60, 0, true},
      {74, 60, false},  // harder, but not by a quarter
      {75, 60, true},
      {500, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(HitStop::stops(c.damage, 60, c.hardestSoFar), c.stops) << c.damage;
  EXPECT_FALSE(HitStop::stops(1000, 0, 0)) << "a doll that breaks no bones";
}

struct Stage {
  GameWorld w{0};
  HitStop* stop = nullptr;
  FramePacing& pacing = Engine::current().pacing();

  Stage() {
    stop = w.engine.scenes().findObjectOfType<HitStop>();
    EXPECT_TRUE(stop);
    w.engine.runFrames(1);
  }
  DollPart* part() { return w.doll().partOrder.front().get(); }
  int hard() { return w.doll().tuning.partBreakForce * 2; }
};

TEST(HitStop, TheHardestHitHoldsThePictureForAFewFramesAndLetsItGoAgain) {
  Stage s;
  s.w.launch(1);
  s.w.engine.runFrames(2);
  s.stop->onHit(s.hard(), s.part());
  s.w.engine.runFrames(1);
  EXPECT_LT(s.pacing.rate, 0.2) << "held nearly still";
  double last = s.pacing.rate;
  for (size_t i = 1; i < std::size(HitStop::kPace); ++i) {
    s.w.engine.runFrames(1);
    EXPECT_GE(s.pacing.rate, last) << "and let go by degrees";
    last = s.pacing.rate;
  }
  s.w.engine.runFrames(1);
  EXPECT_EQ(s.pacing.rate, 1) << "then the window paces frames as before";
  EXPECT_EQ(s.stop->hardest(), s.hard());
  s.stop->onHit(s.hard(), s.part());
  s.w.engine.runFrames(1);
  EXPECT_EQ(s.pacing.rate, 1) << "a hit no harder than the hardest so far does not stop it again";
}

TEST(HitStop, APauseOrANewRunEndsItAndBeforeTheLaunchNothingStops) {
  Stage s;
  s.stop->onHit(s.hard(), s.part());
  s.w.engine.runFrames(1);
  EXPECT_EQ(s.pacing.rate, 1) << "no stop before the launch";
  s.w.launch(1);
  s.w.engine.runFrames(2);
  s.stop->onHit(s.hard(), s.part());
  s.w.engine.runFrames(1);
  ASSERT_LT(s.pacing.rate, 1);
  s.w.gc().pauseGame();
  s.w.engine.runFrames(1);
  EXPECT_EQ(s.pacing.rate, 1) << "the pause panel is not held still";
  s.w.gc().resumeGame();
  s.w.engine.runFrames(2);
  s.stop->onHit(s.hard() * 2, s.part());
  s.w.engine.runFrames(1);
  ASSERT_LT(s.pacing.rate, 1);
  s.w.gc().ClickResetSimulate();
  s.w.engine.runFrames(2);
  EXPECT_EQ(s.pacing.rate, 1) << "a new run plays at its pace at once";
  EXPECT_EQ(s.stop->hardest(), 0) << "and its hardest hit starts from nothing";
}

TEST(HitStop, NeitherAReplayNorAPlayerWithoutSlowMotionIsHeld) {
  {
    Stage s;
    s.w.gc().replaying = true;
    s.w.launch(1);
    s.w.engine.runFrames(2);
    s.stop->onHit(s.hard(), s.part());
    s.w.engine.runFrames(1);
    EXPECT_EQ(s.pacing.rate, 1) << "a replay's presenter paces its own frames";
  }
  {
    Stage s;
    PlayerPersistentData::Slow(false);
    s.w.launch(1);
    s.w.engine.runFrames(2);
    s.stop->onHit(s.hard(), s.part());
    s.w.engine.runFrames(1);
    EXPECT_EQ(s.pacing.rate, 1);
  }
}

// Headless play paces nothing, and the hits of a real run stop the picture all the same.
TEST(HitStop, AHardLandingInARealRunStopsThePictureOnce) {
  Stage s;
  s.w.launch(1);
  int stops = 0;
  bool was = false;
  while (s.w.gc().State() == GAMESTATE::SIMULATING) {
    s.w.engine.runFrames(1);
    bool now = s.pacing.rate < 1;
    stops += now && !was;
    was = now;
  }
  EXPECT_GE(stops, 1);
  EXPECT_LE(stops, 4) << "only ever harder hits: a few at most";
}

}  // namespace
}  // namespace tumble::test
