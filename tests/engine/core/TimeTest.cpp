/*
 * Checks how real frame time becomes game time and physics steps. Frame time is capped, then
 * scaled, and the scaled time is used up in whole fixed steps. An engine can be driven by
 * runFrames, by tick with a given duration, or by frame, which reads a clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace tumble::test {
namespace {

struct StepCounter : EngineService {
  int steps = 0;
  double lastDt = 0;
  void fixedStep(double dt) override {
    ++steps;
    lastDt = dt;
  }
};

struct FixedCounter : Behaviour {
  int calls = 0;
  float dtSeen = 0;
  void fixedUpdate() override {
    ++calls;
    dtSeen = Time::deltaTime();
  }
};

TEST(TimeTest, PhysicsStepsPerSecondFollowTheTimeScaleAndTheFixedStep) {
  struct Case {
    double scale, step;
    int stepsIn60Frames;
  };
  // Steps are scale / step over the one second that 60 frames last. For 0.25 and 0.02 that is
  // 12.5, so 12 run and the half step stays unspent.
  const Case cases[] = {{1, 0.02, 50}, {0.5, 0.02, 25}, {0.25, 0.02, 12}, {1, 1.0 / 60, 60},
                        {1, 1.0 / 120, 120}, {2, 0.02, 100}, {0, 0.02, 0}};
  for (const Case& c : cases) {
    // A new engine for each case, so no unspent time carries over.
    Engine engine;
    auto& counter = engine.service<StepCounter>();
    auto& b = SceneObject::create().addComponent<FixedCounter>();
    engine.time().timeScale = c.scale;
    engine.time().fixedDeltaTime = c.step;
    engine.runFrames(60);
    EXPECT_EQ(counter.steps, c.stepsIn60Frames) << "scale " << c.scale << " step " << c.step;
    EXPECT_EQ(b.calls, c.stepsIn60Frames) << "fixedUpdate runs once per step";
    if (c.stepsIn60Frames) {
      EXPECT_DOUBLE_EQ(counter.lastDt, c.step) << "every step is exactly the fixed step";
      EXPECT_FLOAT_EQ(b.dtSeen, static_cast<float>(c.step)) << "deltaTime inside fixedUpdate is the step";
    }
  }
}

TEST(TimeTest, FrameTimeIsCappedAndScaled) {
  Engine engine;
  engine.time().timeScale = 0.5;
  // Two seconds are capped to 1/3 s, then halved by the scale to 1/6 s.
  engine.tick(2.0);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(Time::deltaTime(), 1.0 / 6.0, 1e-6);
  EXPECT_NEAR(Time::time(), 1.0 / 6.0, 1e-6);
  EXPECT_EQ(Time::frameCount(), 1u);
}

TEST(TimeTest, InjectedClockTimesTheFrames) {
  double now = 100.0;
  Engine engine(EngineConfig{0, [&] { return now; }});
  // The first frame has no earlier reading to compare with and adds no time, so the clock's start
  // at 100 does not matter.
  engine.frame();
  now += 0.05;
  engine.frame();
  EXPECT_NEAR(Time::time(), 0.05, 1e-9);
}

}  // namespace
}  // namespace tumble::test
