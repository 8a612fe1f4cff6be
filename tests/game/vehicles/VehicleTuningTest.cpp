// Every vehicle at full power on level 0 (down the long ramp into the steps, the jump and the
// wall): it moves off, the doll holds on at the launch, the crash sheds parts and the run scores.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/VehiclePart.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {

namespace {

struct Tally {
  int64_t total = 0, vehicle = 0;
  int breaks = 0;
  int held = 0;
  float travelled = 0;
};

Tally playLevel0(int vehicleID) {
  GameWorld w;
  w.choose(vehicleID);
  Vec3 start = w.doll().getPart("Hip").transform().position();
  w.launch(1);
  w.engine.runFrames(1);
  Tally t;
  for (auto& j : w.doll().holderJoints) t.held += j && !j->isBroken() ? 1 : 0;
  w.runToEnd();
  t.total = w.gc().score.totalScore;
  t.vehicle = w.gc().score.vehicleScore;
  t.breaks = w.vehicle().totalBreaks;
  Vec3 end = w.doll().getPart("Hip").transform().position();
  t.travelled = end.x - start.x;
  return t;
}

}  // namespace

class VehicleOnLevel0 : public ::testing::TestWithParam<int> {};

TEST_P(VehicleOnLevel0, DrivesCrashesAndScores) {
  Tally t = playLevel0(GetParam());
  std::printf("vehicle %d: total %lld vehicle %lld breaks %d held %d travelled %.1f\n", GetParam(),
              static_cast<long long>(t.total), static_cast<long long>(t.vehicle), t.breaks, t.held, t.travelled);
  EXPECT_GT(t.travelled, 15) << "the doll gets well away from the start";
  EXPECT_GT(t.total, 0);
  // The cannon stays where it stands and the ball has only its horn to lose; the rest crash apart.
  if (GetParam() != 1 && GetParam() != 3) EXPECT_GE(t.breaks, 1);
  if (GetParam() != 3) EXPECT_GE(t.held, 2) << "the doll takes hold at the launch";
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, VehicleOnLevel0, ::testing::Range(0, 11));

}  // namespace tumble::test
