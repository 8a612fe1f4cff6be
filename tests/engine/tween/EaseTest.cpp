/*
 * Runs every ease in one table through the same checks: the ends, clamping of progress, the range
 * of its values and the lookup by name. A second test compares single points, to catch an in and
 * an out shape that were swapped, which the checks on ends and range would let pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace tumble::test {
namespace {

// The flag picks which range check applies: the ease must leave [0, 1] somewhere, or must stay
// inside it.
struct Named {
  const char* name;
  Ease ease;
  bool overshoots;
};
// The loop below sees just what is listed here, so a new ease needs its own row to be tested.
const Named kAll[] = {
    {"linear", Ease::Linear, false},
    {"inQuad", Ease::InQuad, false},
    {"outQuad", Ease::OutQuad, false},
    {"inOutQuad", Ease::InOutQuad, false},
    {"inCubic", Ease::InCubic, false},
    {"outCubic", Ease::OutCubic, false},
    {"inOutCubic", Ease::InOutCubic, false},
    {"inQuart", Ease::InQuart, false},
    {"outQuart", Ease::OutQuart, false},
    {"inOutQuart", Ease::InOutQuart, false},
    {"inSine", Ease::InSine, false},
    {"outSine", Ease::OutSine, false},
    {"inOutSine", Ease::InOutSine, false},
    {"inExpo", Ease::InExpo, false},
    {"outExpo", Ease::OutExpo, false},
    {"inOutExpo", Ease::InOutExpo, false},
    {"inCirc", Ease::InCirc, false},
    {"outCirc", Ease::OutCirc, false},
    {"inOutCirc", Ease::InOutCirc, false},
    {"inBack", Ease::InBack, true},
    {"outBack", Ease::OutBack, true},
    {"inOutBack", Ease::InOutBack, true},
    {"inElastic", Ease::InElastic, true},
    {"outElastic", Ease::OutElastic, true},
    {"inOutElastic", Ease::InOutElastic, true},
    {"inBounce", Ease::InBounce, false},
    {"outBounce", Ease::OutBounce, false},
    {"inOutBounce", Ease::InOutBounce, false},
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneAndIsNamedInContent) {
  for (const Named& n : kAll) {
    EXPECT_NEAR(ease(n.ease, 0), 0, 1e-3) << n.name;
    EXPECT_NEAR(ease(n.ease, 1), 1, 1e-3) << n.name;
    EXPECT_NEAR(ease(n.ease, -2), 0, 1e-3) << n.name << ": progress is clamped";
    EXPECT_NEAR(ease(n.ease, 3), 1, 1e-3) << n.name;
    // Starting at the ends of the normal range means that lo and hi move only when a sample goes
    // outside it.
    float lo = 0, hi = 1;
    // 101 samples in steps of 0.01, both ends included.
    for (int i = 0; i <= 100; ++i) {
      float v = ease(n.ease, i / 100.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    // Going past one end is enough: an ease may dip below 0 near its start or rise above 1 near
    // its finish. The 0.01 margin keeps rounding from counting as overshoot.
    if (n.overshoots)
      EXPECT_TRUE(lo < -0.01f || hi > 1.01f) << n.name << " should go past an end";
    else
      EXPECT_TRUE(lo >= -1e-4f && hi <= 1 + 1e-4f) << n.name << " stays within [0, 1]";
    EXPECT_EQ(easeFromName(n.name), n.ease) << n.name;
  }
  EXPECT_EQ(easeFromName("OutBack"), std::nullopt) << "names are exact";
  EXPECT_EQ(easeFromName(""), std::nullopt);
}

TEST(EaseTest, ShapesGoTheRightWay) {
  EXPECT_LT(ease(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(ease(Ease::OutQuad, 0.5f), 0.5f);
  EXPECT_NEAR(ease(Ease::InOutCubic, 0.5f), 0.5f, 1e-6);
  // Symmetry about the middle: the value a quarter of the way in equals the distance left to 1 at
  // three quarters.
  EXPECT_NEAR(ease(Ease::InOutSine, 0.25f), 1 - ease(Ease::InOutSine, 0.75f), 1e-6) << "in-out eases are symmetric";
  EXPECT_GT(ease(Ease::OutBack, 0.7f), 1) << "out-back overshoots before it settles";
}

}  // namespace
}  // namespace tumble::test
