// Particles and trails: emission by burst and rate, lifetimes, gravity, the caps, game time
// against real time, and the trail's points.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace tumble {
namespace {

ParticleSystem& emitter(ParticleSettings s) {
  auto& o = SceneObject::create("Emitter");
  auto& p = o.addComponent<ParticleSystem>();
  p.settings = s;
  p.play();
  return p;
}

TEST(Particles, BurstsAndRateEmitTheirCountsAndParticlesDieAtTheirLifetime) {
  Engine engine;
  ParticleSettings s;
  s.rate = 30;
  s.bursts = {{0, 10}, {0.5f, 5}};
  s.duration = 2;
  s.loop = false;
  s.lifetimeMin = s.lifetimeMax = 10;
  auto& p = emitter(s);
  EXPECT_EQ(p.particleCount(), 10u);  // the burst at 0 comes with play
  engine.runFrames(60);               // one second: 30 by rate, and the burst at 0.5 s
  EXPECT_NEAR(static_cast<int>(p.particleCount()), 10 + 5 + 30, 1);
  engine.runFrames(62);
  EXPECT_FALSE(p.isPlaying());  // a cycle that doesn't loop ends
  EXPECT_NEAR(static_cast<int>(p.particleCount()), 10 + 5 + 60, 1);

  ParticleSettings brief;
  brief.rate = 0;
  brief.bursts = {{0, 20}};
  brief.lifetimeMin = brief.lifetimeMax = 0.5f;
  auto& q = emitter(brief);
  engine.runFrames(29);
  EXPECT_EQ(q.particleCount(), 20u);
  engine.runFrames(2);
  EXPECT_EQ(q.particleCount(), 0u);
}

TEST(Particles, TheCapHoldsAndDestroyWhenDoneRemovesTheObject) {
  Engine engine;
  ParticleSettings s;
  s.rate = 0;
  s.maxParticles = 7;
  s.loop = false;
  s.duration = 0.1f;
  s.lifetimeMin = s.lifetimeMax = 0.2f;
  auto& p = emitter(s);
  p.emit(100);
  EXPECT_EQ(p.particleCount(), 7u);
  p.destroyWhenDone = true;
  Ref<SceneObject> obj(&p.object());
  engine.runFrames(20);
  EXPECT_FALSE(obj);
}

TEST(Particles, GameTimeStopsThemAtTimeScaleZeroAndRealTimeDoesNot) {
  Engine engine;
  ParticleSettings s;
  s.rate = 60;
  s.lifetimeMin = s.lifetimeMax = 100;
  auto& game = emitter(s);
  s.useRealTime = true;
  auto& real = emitter(s);
  Time::setTimeScale(0);
  engine.runFrames(30);
  EXPECT_EQ(game.particleCount(), 0u);
  EXPECT_NEAR(static_cast<int>(real.particleCount()), 30, 1);
}

TEST(Particles, TheyFlyTheirDirectionAndFallUnderGravity) {
  Engine engine;
  ParticleSettings s;
  s.rate = 0;
  s.spread = 0;
  s.direction = 0;  // along +x
  s.speedMin = s.speedMax = 2;
  s.gravity = 10;
  s.lifetimeMin = s.lifetimeMax = 5;
  auto& p = emitter(s);
  p.object().transform().setPosition({1, 2, 0});
  p.emit(1);
  for (int i = 0; i < 100; ++i) p.simulate(0.01f);
  ASSERT_EQ(p.particleCount(), 1u);
  const auto& q = p.particles().front();
  EXPECT_NEAR(q.position.x, 1 + 2, 1e-3);
  EXPECT_NEAR(q.position.y, 2 - 0.5f * 10, 0.06f);  // a fall of g t² / 2, stepped
  EXPECT_NEAR(q.velocity.y, -10, 1e-3);
  EXPECT_NEAR(q.age, 1, 1e-4);
}

TEST(Trail, KeepsAPointPerStepOfDistanceAndDropsThemAfterItsTime) {
  Engine engine;
  auto& o = SceneObject::create("Head");
  auto& t = o.addComponent<TrailRenderer>();
  t.time = 0.5f;
  t.minVertexDistance = 0.1f;
  engine.runFrames(1);
  EXPECT_EQ(t.pointCount(), 1u);
  engine.runFrames(5);
  EXPECT_EQ(t.pointCount(), 1u);  // standing still adds nothing
  for (int i = 1; i <= 10; ++i) {
    o.transform().setPosition({i * 0.2f, 0, 0});
    engine.runFrames(1);
  }
  EXPECT_EQ(t.pointCount(), 11u);
  engine.runFrames(40);           // 2/3 s: every point is older than half a second
  EXPECT_EQ(t.pointCount(), 1u);  // only the head, where the object stands
}

}  // namespace
}  // namespace tumble
