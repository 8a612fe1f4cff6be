/*
 * Checks the keyframed curve by sampling it and comparing the results with values worked out
 * independently. The first test writes out the Hermite formula, the next ones cover the ready-made
 * shapes, the hold outside the keys, stepping and key order. The last one reads curves from JSON,
 * where failure comes back as an empty result with the reason in an error string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/tween/AnimationCurve.h"

namespace tumble::test {
namespace {

TEST(AnimationCurveTest, SegmentsAreHermiteSplinesOfTheKeysValuesAndSlopes) {
  // One segment from (1, 2) to (3, 6) leaving at slope 4 and arriving at slope -1.
  AnimationCurve c({{1, 2, 0, 4}, {3, 6, -1, 0}});
  for (float t : {1.0f, 1.3f, 2.0f, 2.5f, 3.0f}) {
    // Maps the segment's time span 1 to 3 onto 0 to 1, which is where the Hermite weights are
    // defined.
    float s = (t - 1) / 2;
    // Slopes are per unit of time, so each tangent is multiplied by the span of 2 before it is
    // weighted. At t = 2, s is 0.5 and the terms are 1 + 1 + 3 + 0.25 = 5.25.
    float expected = (2 * s * s * s - 3 * s * s + 1) * 2 + (s * s * s - 2 * s * s + s) * 2 * 4 +
                     (-2 * s * s * s + 3 * s * s) * 6 + (s * s * s - s * s) * 2 * -1;
    EXPECT_NEAR(c.evaluate(t), expected, 1e-5) << "t " << t;
  }
  // The slope at the keys is the tangent stored there.
  const float h = 1e-3f;
  // The differences are taken inwards from each end, because outside the keys the curve is flat
  // and would spoil the slope.
  EXPECT_NEAR((c.evaluate(1 + h) - c.evaluate(1)) / h, 4, 0.02);
  EXPECT_NEAR((c.evaluate(3) - c.evaluate(3 - h)) / h, -1, 0.02);
}

TEST(AnimationCurveTest, CommonShapesAndTheEnds) {
  auto line = AnimationCurve::linear(0, 0, 2, 1);
  EXPECT_NEAR(line.evaluate(0.5f), 0.25f, 1e-6);
  EXPECT_NEAR(line.evaluate(1.5f), 0.75f, 1e-6);
  auto s = AnimationCurve::easeInOut(0, 0, 1, 1);
  EXPECT_NEAR(s.evaluate(0.5f), 0.5f, 1e-6);
  // Smoothstep is 3s² - 2s³, which at 0.25 gives 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(s.evaluate(0.25f), 0.15625f, 1e-6) << "flat ends make a smoothstep";
  EXPECT_EQ(s.evaluate(-5), 0) << "before the first key the curve holds its value";
  EXPECT_EQ(s.evaluate(9), 1) << "and after the last";
  EXPECT_EQ(AnimationCurve().evaluate(0.3f), 0);
  EXPECT_EQ(AnimationCurve::constant(7).evaluate(100), 7);
}

TEST(AnimationCurveTest, InfiniteTangentsStepAndKeysAreKeptInTimeOrder) {
  const float inf = std::numeric_limits<float>::infinity();
  // A key lists time, value, arriving tangent and leaving tangent. The value stays at 1 until the
  // second key's own time, where it jumps to 5.
  AnimationCurve step({{0, 1, 0, inf}, {1, 5, inf, 0}});
  EXPECT_EQ(step.evaluate(0.99f), 1);
  EXPECT_EQ(step.evaluate(1), 5);

  AnimationCurve shuffled({{1, 10, 0, 0}, {0, 0, 0, 0}, {0.5f, 5, 0, 0}});
  ASSERT_EQ(shuffled.keys().size(), 3u);
  EXPECT_EQ(shuffled.keys()[0].time, 0);
  EXPECT_EQ(shuffled.keys()[2].time, 1);
  EXPECT_NEAR(shuffled.evaluate(0.5f), 5, 1e-6);
  // The new key has to land between 0.5 and 1, since the end time below must still be 1.
  shuffled.addKey({0.75f, 20, 0, 0});
  EXPECT_NEAR(shuffled.evaluate(0.75f), 20, 1e-6);
  EXPECT_EQ(shuffled.endTime(), 1);
}

TEST(AnimationCurveTest, CurvesReadFromContentOrSayWhatIsWrong) {
  std::string error;
  auto c = AnimationCurve::fromJson(nlohmann::json::parse("[[0, 0], [0.5, 1.2, 0, 0], [1, 1, null, 0]]"), error);
  ASSERT_TRUE(c) << error;
  EXPECT_NEAR(c->evaluate(0.5f), 1.2f, 1e-6);
  // The null is the arriving tangent of the last key. One stepped side is enough: the key at 0.5
  // leaves at slope 0, yet its 1.2 holds until time 1.
  EXPECT_NEAR(c->evaluate(0.9f), 1.2f, 1e-6) << "a null tangent steps";
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"keys": []})", "a curve is an array of keys"},
      {"[[0, 1], [1]]", "key 1: expected [time, value]"},
      {R"([[0, "one"]])", "key 0: time and value must be numbers"},
      {R"([[0, 1, "flat", 0]])", "key 0: a tangent must be a number or null"},
      {"[[0, 1, 2]]", "key 0: expected"},
  };
  for (const Case& k : cases) {
    // Cleared for each case so that a message left by the one before cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(AnimationCurve::fromJson(nlohmann::json::parse(k.json), error)) << k.json;
    // A substring match, so a message may say more than the table lists, as the last case relies
    // on.
    EXPECT_NE(error.find(k.error), std::string::npos) << k.json << " gave: " << error;
  }
}

}  // namespace
}  // namespace tumble::test
