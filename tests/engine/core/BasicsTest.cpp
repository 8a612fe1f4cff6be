/*
 * Checks the small building blocks that the engine rests on: events, random numbers, rounding and
 * rotation, colours and the log. Each test stands alone and needs no Engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace tumble::test {
namespace {

// In the first raise the first listener removes the second before its turn and adds a late one,
// which has to wait. In the second raise it removes the same id again, which must do no harm, and
// adds another late one, so just one "late 2" is heard.
TEST(EventTest, ListenersRemovedWhileRaisingAreSkippedAndAddedOnesWaitForTheNextRaise) {
  Event<int> e;
  std::vector<std::string> calls;
  Event<int>::Id second = 0;
  e.add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    e.remove(second);
    e.add([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = e.add([&](int) { calls.push_back("second"); });
  EXPECT_TRUE(e.hasListeners());
  e.raise(1);
  e.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "late 2"}));
  e.clear();
  EXPECT_FALSE(e.hasListeners());
}

TEST(RandomTest, FloatRangeIncludesBothEndsAndIntRangeExcludesItsTop) {
  Random r(7);
  bool sawTop = false;
  for (int i = 0; i < 200000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    float f = r.range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  // An exact 1 is rare, so up to 50 million draws are made, stopping at the first hit.
  for (int i = 0; i < 50000000 && !sawTop; ++i) sawTop = r.value() == 1.0f;
  EXPECT_TRUE(sawTop) << "1 can come out of value()";
  EXPECT_EQ(r.range(5, 5), 5);
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next()) << "same seed, same sequence";
}

TEST(MathTest, RoundingGoesToEvenAndTruncationTowardZero) {
  struct Case {
    double v;
    int64_t even, trunc;
  };
  for (Case c : {Case{0.5, 0, 0}, {1.5, 2, 1}, {2.5, 2, 2}, {-0.5, 0, 0}, {-1.5, -2, -1}, {2.6, 3, 2}, {-2.6, -3, -2}}) {
    EXPECT_EQ(math::roundToEven(c.v), c.even) << c.v;
    EXPECT_EQ(math::truncate(c.v), c.trunc) << c.v;
  }
}

TEST(MathTest, EulerAnglesRoundTripAndRotateAsTheEditorDoes) {
  for (Vec3 e : {Vec3{0, 0, 90}, Vec3{30, 45, 60}, Vec3{0, 180, 0}, Vec3{10, 350, 200}}) {
    Quat q = Quat::euler(e);
    // Different angle triples can describe one rotation, so the rotations are compared, not the
    // numbers.
    EXPECT_LT(Quat::angle(Quat::euler(q.eulerAngles()), q), 0.1f) << e.x << " " << e.y << " " << e.z;
  }
  Vec3 r = Quat::fromZ(90) * Vec3{1, 0, 0};
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  EXPECT_NEAR(Quat::fromZ(-30).eulerAngles().z, 330, 1e-3);
  // The short way from 350 to 10 leads through 360, so it is +20 and not -340.
  EXPECT_NEAR(math::deltaAngle(350, 10), 20, 1e-4);
}

TEST(MathTest, SmoothDampArrivesWithoutOvershoot) {
  float v = 0, x = 0;
  for (int i = 0; i < 600; ++i) {
    // v carries the speed from one call to the next; 600 steps are 10 s, far longer than the
    // smoothing time of 0.3 s.
    x = math::smoothDamp(x, 10, v, 0.3f, 1.0f / 60);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 1e-3);
}

TEST(ColorTest, HexParsesAndRejects) {
  bool ok = false;
  Color c = Color::fromHex("#ff800080", &ok);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
  // The leading # is required.
  Color::fromHex("ff8000", &ok);
  EXPECT_FALSE(ok);
  Color::fromHex("#ff80zz", &ok);
  EXPECT_FALSE(ok);
}

TEST(LogTest, CapturesSeeEveryLine) {
  LogCapture outer;
  {
    LogCapture inner;
    logLine("Call Eject");
    EXPECT_TRUE(inner.contains("Eject"));
  }
  // The outer capture still receives lines after the inner one has ended.
  logLine("readySimulate");
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"Call Eject", "readySimulate"}));
}

}  // namespace
}  // namespace tumble::test
