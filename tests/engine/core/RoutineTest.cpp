/*
 * Tests coroutines and timed calls that belong to a component. A routine runs inside startRoutine
 * up to its first wait, then the engine resumes it from runFrames when the wait is over. The
 * routines write to the log of their Host, so the last entry shows how far one has come. Most
 * checks count frames of 1/60 s, and runningCount shows whether ended routines are really gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace tumble::test {
namespace {

class Host : public Behaviour {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  void tick() { ++ticks; }
  void once() { log.push_back("once"); }
};

struct RoutineTest : ::testing::Test {
  Engine engine;  // 1/60 s frames, 0.02 s physics steps
  // Members are initialised in the order they are declared, so the engine exists before the object
  // is created in it.
  Host& host = SceneObject::create("Host").addComponent<Host>();
};

// Takes a function that makes waits because each pass needs a new one. The parameters live in the
// coroutine's frame, so wait stays valid between frames, while h is a reference whose target must
// outlive the routine. With count 2, "end" is logged after two waits.
Routine steps(Host& h, std::function<detail::WaitAwaiter()> wait, int count) {
  for (int i = 0; i < count; ++i) {
    h.log.push_back("step" + std::to_string(i));
    co_await wait();
  }
  h.log.push_back("end");
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWait) {
  host.startRoutine(steps(host, [] { return nextFrame(); }, 2));
  EXPECT_EQ(host.log, (std::vector<std::string>{"step0"}));
  engine.runFrames(1);
  EXPECT_EQ(host.log.back(), "step1");
  engine.runFrames(1);
  EXPECT_EQ(host.log.back(), "end");
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// Frames of 1/60 s until a routine waiting `seconds` resumes.
int framesUntilDone(Engine& engine, Host& host, detail::WaitAwaiter (*wait)(double), double seconds) {
  // Removes the "end" of an earlier call, which would otherwise look like this routine's.
  host.log.clear();
  host.startRoutine(steps(host, [=] { return wait(seconds); }, 1));
  // The limit turns a wait that never ends into -1 instead of a hanging test.
  for (int frame = 1; frame < 10000; ++frame) {
    engine.runFrames(1);
    if (host.log.back() == "end") return frame;
  }
  return -1;
}

TEST_F(RoutineTest, GameTimeWaitsStretchWithTheTimeScaleAndRealTimeWaitsDoNot) {
  struct Case {
    double scale;
    detail::WaitAwaiter (*wait)(double);
    int frames;  // -1: never
  };
  // A game time wait of 1 s takes 60 / scale frames: at 0.5 each frame adds 1/120 s, so 120
  // frames. Real time ignores the scale, so it takes 60 frames even at scale 0.
  const Case cases[] = {
      {1.0, waitSeconds, 60},     {0.5, waitSeconds, 120},     {2.0, waitSeconds, 30},
      {1.0, waitRealSeconds, 60}, {0.5, waitRealSeconds, 60}, {0.0, waitRealSeconds, 60},
  };
  for (const Case& c : cases) {
    Time::setTimeScale(c.scale);
    EXPECT_EQ(framesUntilDone(engine, host, c.wait, 1.0), c.frames) << "scale " << c.scale;
  }
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtScaleZero) {
  Time::setTimeScale(0);
  host.startRoutine(steps(host, [] { return waitSeconds(0.5); }, 1));
  engine.runFrames(600);
  EXPECT_EQ(host.log.back(), "step0");
  Time::setTimeScale(1);
  // 0.5 s needs 30 frames, with one to spare. None of the 600 frames at scale zero counted towards
  // it.
  engine.runFrames(31);
  EXPECT_EQ(host.log.back(), "end");
}

Routine inner(Host& h) {
  h.log.push_back("inner-begin");
  co_await nextFrame();
  h.log.push_back("inner-end");
}

Routine outer(Host& h) {
  h.log.push_back("outer-begin");
  // The inner routine starts inside this one, and its end resumes this one in the same frame,
  // without a frame in between.
  co_await inner(h);
  h.log.push_back("outer-after-inner");
  co_await nextFixedStep();
  h.log.push_back("outer-after-step");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  host.startRoutine(outer(host));
  EXPECT_EQ(host.log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  engine.runFrames(1);
  EXPECT_EQ(host.log.back(), "outer-after-inner");
  // A 0.02 s step is longer than a frame, so a single frame may hold no step. Three frames last
  // 0.05 s and are sure to hold one.
  engine.runFrames(3);
  EXPECT_EQ(host.log.back(), "outer-after-step");
}

TEST_F(RoutineTest, StopDeactivationAndDestructionEndRoutines) {
  RoutineId a = host.startRoutine(steps(host, [] { return nextFrame(); }, 100));
  RoutineId b = host.startRoutine(outer(host));
  EXPECT_TRUE(host.isRoutineRunning(a));
  host.stopRoutine(a);
  EXPECT_FALSE(host.isRoutineRunning(a));
  EXPECT_TRUE(host.isRoutineRunning(b));
  host.object().setActive(false);
  EXPECT_FALSE(host.isRoutineRunning(b)) << "deactivating the object stops its routines";
  // Reactivating does not revive the stopped routine: the count of 1 below is the new one alone.
  host.object().setActive(true);
  host.startRoutine(steps(host, [] { return waitUntil([] { return false; }); }, 1));
  EXPECT_EQ(engine.routines().runningCount(), 1u);
  // The condition never holds, so only the destruction of the owner can end this routine.
  // Destruction waits for the end of the frame, hence the extra frame.
  destroy(host.object());
  engine.runFrames(1);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesInTheFirstLaterFrameItHolds) {
  bool flag = false;
  host.startRoutine(steps(host, [&] { return waitUntil([&] { return flag; }); }, 1));
  engine.runFrames(5);
  EXPECT_EQ(host.log.back(), "step0");
  flag = true;
  engine.runFrames(1);
  EXPECT_EQ(host.log.back(), "end");
}

TEST_F(RoutineTest, InvokeRepeatingRunsOnItsRateUntilCancelled) {
  // The first call comes after 0.5 s, then one every 0.25 s: at 0.5, 0.75 and 1.0, which makes
  // three in 60 frames.
  host.invokeRepeating(&Host::tick, 0.5f, 0.25f);
  host.invoke(&Host::once, 1.0f);
  EXPECT_TRUE(host.isInvoking(&Host::tick));
  engine.runFrames(29);
  EXPECT_EQ(host.ticks, 0);
  engine.runFrames(1);  // t = 0.5
  EXPECT_EQ(host.ticks, 1);
  engine.runFrames(30);  // t = 1.0: ticks at 0.75 and 1.0
  EXPECT_EQ(host.ticks, 3);
  EXPECT_EQ(host.log, (std::vector<std::string>{"once"}));
  host.cancelInvoke(&Host::tick);
  EXPECT_FALSE(host.isInvoking(&Host::tick));
  engine.runFrames(60);
  EXPECT_EQ(host.ticks, 3);
  EXPECT_EQ(host.log.size(), 1u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndDestroyItsOwner) {
  RoutineId self = 0;
  // The captures are read through the lambda object and not copied into the coroutine's frame, so
  // body has to stay alive while the routine runs.
  auto body = [&]() -> Routine {
    // This wait lets startRoutine return and fill in self before it is used; without it the
    // routine would stop id 0.
    co_await nextFrame();
    host.stopRoutine(self);
    destroy(host.object());
    co_await nextFrame();
    ADD_FAILURE() << "a stopped routine must not resume";
  };
  self = host.startRoutine(body());
  engine.runFrames(3);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

}  // namespace
}  // namespace tumble::test
