// How the doll behaves on a test ground: ranges that keep the thresholds meaningful.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/DontGoThroughThings.h"
#include "DollWorld.h"

namespace tumble::test {
namespace {

struct Tally {
  float seconds, airTime, flips;
  int64_t damage, air, flip, bone, dismember;
  size_t hits, broken, torn;
  bool endedByCount;
};

Tally launchRun(float power, uint64_t seed, int dollId = 0) {
  DollWorld w(TestLevel::Ground, dollId, seed);
  size_t hits = 0;
  for (auto& p : w.doll().partOrder) p->OnHit.add([&hits](int, DollPart*) { ++hits; });
  w.launch(power);
  Tally t{};
  t.seconds = w.runToEnd(100);
  Doll& d = w.doll();
  t.airTime = d.TotalAirTime;
  t.flips = d.TotalFlipCount;
  t.damage = w.score().damageScore;
  t.air = w.score().airScore;
  t.flip = w.score().flipScore;
  t.bone = w.score().boneBreakScore;
  t.dismember = w.score().dismemberScore;
  t.hits = hits;
  t.broken = d.listBreakPart.size();
  t.torn = d.listTearedPart.size();
  t.endedByCount = t.seconds < 89;
  std::printf("tally power %.2f seed %llu doll %d: %.1f s, air %.2f s, flips %.0f, hits %zu, broken %zu, torn %zu, "
              "score damage %lld air %lld flip %lld bone %lld dismember %lld\n",
              power, static_cast<unsigned long long>(seed), dollId, t.seconds, t.airTime, t.flips, t.hits, t.broken,
              t.torn, static_cast<long long>(t.damage), static_cast<long long>(t.air), static_cast<long long>(t.flip),
              static_cast<long long>(t.bone), static_cast<long long>(t.dismember));
  return t;
}

TEST(DollTuning, AFullPowerLaunchFliesHitsAndComesToRest) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    Tally t = launchRun(1.0f, seed);
    SCOPED_TRACE(seed);
    EXPECT_GT(t.airTime, 0.7f);
    EXPECT_GE(t.hits, 3u);
    EXPECT_GT(t.air, 0);
    EXPECT_TRUE(t.endedByCount);
    EXPECT_GE(t.seconds, 5.0f);
    EXPECT_LE(t.seconds, 20.0f);
  }
}

}  // namespace
}  // namespace tumble::test
namespace tumble::test {
TEST(DollDebug, Sweep) {
  for (float angle : {50.f})
  for (float push : {1.f, 0.5f, 0.0f})
    for (uint64_t seed : {1u, 2u, 3u}) {
      DollWorld w(TestLevel::Ground, 0, seed);
      float jmax = 0;
      size_t hits = 0;
      int maxDamage = 0;
      for (auto& p : w.doll().partOrder) p->OnHit.add([&](int d, DollPart* pp) { ++hits; maxDamage = std::max(maxDamage, d); if (false) std::fprintf(stderr, "  hit %s %d at %.2f\n", pp->object().name().c_str(), d, Time::time()); });
      w.launch(push);
      float maxSpeed = 0;
      float start = Time::time();
      while (w.gc->State() == GAMESTATE::SIMULATING && Time::time() - start < 100) {
        w.engine.runFrames(1);
        maxSpeed = std::max(maxSpeed, w.doll().hip->rigidbody->velocity().length());
        for (auto& p : w.doll().partOrder) if (p->partHingeJoint) jmax = std::max({jmax, p->partHingeJoint->currentForce().length(), p->partHingeJoint->currentTorque().length()});
        if (angle == 50.f && push == 90.f && w.engine.time().frameCount % 6 == 0) {
          std::fprintf(stderr, "  t %.2f hip %.1f %.1f v %.1f %.1f grounded %d state %d |", Time::time() - start, w.doll().hip->transform().position().x,
                       w.doll().hip->transform().position().y, w.doll().hip->rigidbody->velocity().x, w.doll().hip->rigidbody->velocity().y, (int)w.doll().isGrounded, (int)w.doll().state);
          for (auto& p : w.doll().partOrder) if (p->touchGround) std::fprintf(stderr, " %s", p->object().name().c_str());
          for (auto& p : w.doll().partOrder) if (p->partHingeJoint) std::fprintf(stderr, " [%s %d %d %.1f,%.1f]", p->object().name().c_str(), (int)p->partHingeJoint->isActive(), (int)p->partHingeJoint->enabled(), p->transform().position().x, p->transform().position().y);
          std::fprintf(stderr, "\n");
        }
      }
      Doll& d = w.doll();
      std::fprintf(stderr, "angle %.0f push %.0f seed %d: %.1f s air %.2f flips %.0f hits %zu maxdmg %d broken %zu torn %zu maxv %.1f x %.1f jmax %.0f\n", angle, push, (int)seed,
                   Time::time() - start, d.TotalAirTime, d.TotalFlipCount, hits, maxDamage, d.listBreakPart.size(), d.listTearedPart.size(), maxSpeed, d.hip->transform().position().x, jmax);
    }
}
}
namespace tumble::test {
TEST(DollDebug, Legs) {
  DollWorld w(TestLevel::Ground, 0, 1);
  auto show = [&](const char* when) {
    std::fprintf(stderr, "%s: hip %.2f,%.2f leg t %.2f,%.2f body %.2f,%.2f kin %d prev %.2f,%.2f\n", when, w.part("Hip").transform().position().x,
                 w.part("Hip").transform().position().y, w.part("LeftLeg").transform().position().x, w.part("LeftLeg").transform().position().y,
                 w.part("LeftLeg").rigidbody->position().x, w.part("LeftLeg").rigidbody->position().y, (int)w.part("LeftLeg").rigidbody->isKinematic(), w.part("LeftLeg").getComponent<DontGoThroughThings>()->previousPosition.x, w.part("LeftLeg").getComponent<DontGoThroughThings>()->previousPosition.y);
  };
  show("before");
  if (std::getenv("NOGUARD")) for (auto& p : w.doll().partOrder) p->getComponent<DontGoThroughThings>()->layerMask = LayerMask::none();
  w.engine.runFrames(1);
  show("frame");
  w.launch(1);
  show("launched");
  w.engine.runFrames(1);
  show("after 1");
}
}
