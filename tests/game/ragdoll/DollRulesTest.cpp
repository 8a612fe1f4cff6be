// The doll's plain rules: hits, reflexes, points, dust.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollDefinition.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/DollReflexes.h"
#include "game/ragdoll/DollScoring.h"
#include "game/ragdoll/Ground.h"

namespace tumble::test {
namespace {

// A bad or missing file fails the calling test here, with the first problem's text. The caller
// then gets an empty SkeletonDef, so it runs on to its own checks instead of reading through an
// empty result.
SkeletonDef shippedSkeleton() {
  ContentProblems problems;
  auto sk = readSkeletonFile(TUMBLE_SOURCE_DIR "/content/dolls/skeleton.json", problems);
  EXPECT_TRUE(sk) << (problems.empty() ? "" : problems[0].text());
  return sk ? *sk : SkeletonDef{};
}

TEST(DollRules, AHitCountsAboveMinDamageAndBreaksTheBoneAbovePartBreakForce) {
  struct Case {
    int damage;
    bool torn;
    HitOutcome expected;
  };
  // Both limits are exclusive: 8 does nothing and 9 is a hit, 60 is still a hit and 61 breaks the
  // bone. A torn part gives None even for 500, which would break a whole one.
  const int minDamage = 8, breakForce = 60;
  for (Case c : {Case{7, false, HitOutcome::None}, Case{8, false, HitOutcome::None}, Case{9, false, HitOutcome::Hit},
                 Case{60, false, HitOutcome::Hit}, Case{61, false, HitOutcome::BoneBreak},
                 Case{500, true, HitOutcome::None}, Case{9, true, HitOutcome::None}})
    EXPECT_EQ(DollPart::judgeHit(c.damage, minDamage, breakForce, c.torn), c.expected)
        << "damage " << c.damage << (c.torn ? " on a torn part" : "");
}

TEST(DollRules, DamageMultipliersFavourTheTrunkAndHeadAndSpareTheFeet) {
  const SkeletonDef sk = shippedSkeleton();
  // A name the skeleton lacks gives -1, which matches none of the expected values, so a missing
  // part fails under its name instead of dereferencing null.
  auto multiplier = [&](const char* n) {
    const PartDef* p = sk.part(n);
    return p ? p->damageMultiplier : -1.0f;
  };
  for (const char* n : {"Head", "Hip", "Spine", "Chest"}) EXPECT_FLOAT_EQ(multiplier(n), 1.25f) << n;
  for (const char* n : {"LeftFoot", "RightFoot"}) EXPECT_FLOAT_EQ(multiplier(n), 0.75f) << n;
  for (const char* n : {"LeftArm", "RightHand", "RightKnee", "LeftLeg"}) EXPECT_FLOAT_EQ(multiplier(n), 1.0f) << n;
}

TEST(DollRules, TheReflexIsTheFirstThatFitsTheSituation) {
  using S = DOLL_SIMULATE_STATE;
  struct Case {
    const char* what;
    ReflexSituation s;
    S expected;
  };
  auto base = [] {
    ReflexSituation s;
    s.relaxVelocity = 6;
    return s;
  };
  // f changes a fresh copy of the base, so no case sees another's settings.
  auto with = [&](auto f) {
    ReflexSituation s = base();
    f(s);
    return s;
  };
  // Cases that set several fields pin which rule comes first: a broken head beats rising, a torn
  // trunk beats the vehicle, and holder joints on a near vehicle beat fast ground. Without the
  // joints the same speed of 30 braces. Speeds compare strictly: 6.01 braces where 6 goes limp,
  // and 3.5 is rising where 3 is not.
  const Case cases[] = {
      {"broken head, even in the air while rising", with([](auto& s) { s.headBroken = true; s.hipVerticalVelocity = 20; }), S::RELAX},
      {"torn trunk, even on the vehicle", with([](auto& s) { s.trunkTorn = true; s.nearVehicle = true; s.hasHolderJoints = true; }), S::RELAX},
      {"near the vehicle with holder joints", with([](auto& s) { s.nearVehicle = true; s.hasHolderJoints = true; s.isGrounded = true; s.hipSpeed = 30; }), S::ON_VEHICLE},
      {"near the vehicle without joints, fast on the ground", with([](auto& s) { s.nearVehicle = true; s.isGrounded = true; s.hipSpeed = 30; }), S::GROUND_DEFEND},
      {"ground ahead, faster than relax", with([](auto& s) { s.groundAhead = true; s.hipSpeed = 6.01f; }), S::GROUND_DEFEND},
      {"ground ahead, exactly relax speed", with([](auto& s) { s.groundAhead = true; s.hipSpeed = 6; }), S::RELAX},
      {"grounded and slow", with([](auto& s) { s.isGrounded = true; s.hipSpeed = 1; }), S::RELAX},
      {"in the air rising faster than 3", with([](auto& s) { s.hipVerticalVelocity = 3.5f; s.hipSpeed = 10; }), S::FLY_UP},
      {"in the air rising at exactly 3", with([](auto& s) { s.hipVerticalVelocity = 3; s.hipSpeed = 10; }), S::FLY_DOWN},
      {"in the air falling", with([](auto& s) { s.hipVerticalVelocity = -12; s.hipSpeed = 12; }), S::FLY_DOWN},
  };
  for (const Case& c : cases) EXPECT_EQ(chooseReflexState(c.s), c.expected) << c.what;
}

TEST(DollRules, TheSpringTableCoversEveryJointButTheHipInItsOrder) {
  const std::vector<ReflexRow> t = shippedSkeleton().reflexes;
  std::vector<std::string> order;
  for (const auto& row : t) order.emplace_back(row.part);
  // Fatal, because the rows are read by index below: 3 and 5 are the right and left arm, 7 and 9
  // the right and left leg.
  ASSERT_EQ(order, (std::vector<std::string>{"Spine", "Chest", "Head", "RightArm", "RightHand", "LeftArm", "LeftHand",
                                             "RightLeg", "RightKnee", "LeftLeg", "LeftKnee", "LeftFoot", "RightFoot"}));
  // The flail swaps the arms and the legs between its two halves.
  EXPECT_EQ(t[3].flyDownFirstHalf, t[5].flyDownSecondHalf);
  EXPECT_EQ(t[7].flyDownFirstHalf, t[9].flyDownSecondHalf);
  EXPECT_EQ(t[7].groundDefend, 120);

  ContentProblems problems;
  ContentReader r("skeleton.json", problems);
  auto doc = r.readFile(TUMBLE_SOURCE_DIR "/content/dolls/skeleton.json");
  ASSERT_TRUE(doc);
  (*doc)["reflexes"][2]["part"] = "Tail";
  // Row 2, the head, now names an unknown part. One bad name fails the whole read, and the
  // problem's path leads to the exact row and field.
  EXPECT_FALSE(readSkeleton(r, *doc));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path + ": " + problems[0].problem, "/reflexes/2/part: no part is called \"Tail\"");
  doc->erase("reflexes");
  // Both reads report into the same list, so this failure becomes entry 1. With the table gone,
  // the path names the table itself.
  EXPECT_FALSE(readSkeleton(r, *doc));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[1].path, "/reflexes");
}

TEST(DollRules, AirScoresGrowByAHundredEachHalfSecond) {
  EXPECT_EQ(dollscore::airPoints(0), 100);
  EXPECT_EQ(dollscore::airPoints(1), 200);
  EXPECT_EQ(dollscore::airPoints(2), 300);
}

TEST(DollRules, AFlipIsASpinSumPast360EitherWayAndScoresTwoHundredTimesItsNumber) {
  // addSpin keeps its running state in these two. It returns 0 until a flip is complete, then that
  // flip's points.
  float rotation = 0, flips = 0;
  std::vector<int64_t> points;
  constexpr float kStep = 1.0f / 60;
  for (int step = 0; step < 100; ++step)
    if (int64_t p = dollscore::addSpin(rotation, flips, 10, kStep)) points.push_back(p);
  // 10 a step: the 37th step passes 360.
  EXPECT_EQ(points, (std::vector<int64_t>{200, 400}));
  EXPECT_FLOAT_EQ(flips, 2);
  EXPECT_FLOAT_EQ(rotation, 260) << "restarted at 0 after each flip: 26 steps since the last";
  // flips stays at 2, so the next flip is the third and earns 3 * 200. The three calls build on
  // each other: 360, then 360 - 720 = -360, then -360.5.
  rotation = 0;
  EXPECT_EQ(dollscore::addSpin(rotation, flips, 360, kStep), 0) << "exactly 360 is not past it";
  EXPECT_EQ(dollscore::addSpin(rotation, flips, -720, kStep), 0) << "opposite spins cancel: -360 is not past it";
  EXPECT_EQ(dollscore::addSpin(rotation, flips, -0.5f, kStep), 600) << "past -360 counts too";
}

TEST(DollRules, TheSameTurnCountsTheSameFlipsAtEveryPhysicsStep) {
  // Two game seconds at 7 radians a second (the hip's top speed): 14 radians, whatever the step.
  struct Case {
    const char* name;
    float step;
  };
  for (Case c : {Case{"normal play", 1.0f / 60}, Case{"slow motion", 1.0f / 120}, Case{"the slow zone", 0.002f}}) {
    float rotation = 0, flips = 0;
    // Rounded, since the float quotient can fall just below a whole number and a plain cast would
    // then lose a step.
    int steps = static_cast<int>(std::lround(2.0f / c.step));
    for (int i = 0; i < steps; ++i) dollscore::addSpin(rotation, flips, 7, c.step);
    EXPECT_FLOAT_EQ(flips, 2) << c.name;  // 840 over 360s: two flips, the rest on the way to a third
    // What goes past 360 is dropped at each flip, so the rest depends a little on the step. At
    // 1/60 each step adds 7, a flip takes 52 steps (364), and 16 * 7 = 112 is left of 120 steps.
    // At 1/120 each adds 3.5, a flip takes 103, and 34 * 3.5 = 119 is left of 240. The tolerance
    // takes in both.
    EXPECT_NEAR(rotation, 116, 5) << c.name;
  }
}

TEST(DollRules, TornPartsScoreMoreForEachFurtherPart) {
  EXPECT_EQ(dollscore::tearPoints(1.0f, 1), 375);
  // The second part earns 75 more than the first. The multiplier applies to the whole amount: 1.25
  // * 375 = 468.75 and 0.75 * 450 = 337.5.
  EXPECT_EQ(dollscore::tearPoints(1.0f, 2), 450);
  EXPECT_EQ(dollscore::tearPoints(1.25f, 1), 469) << "468.75 rounds to 469";
  EXPECT_EQ(dollscore::tearPoints(0.75f, 2), 338) << "337.5 rounds to the even 338";
}

TEST(DollRules, DustNeedsASpeedSumOf65OnImpactAndMoreThan81WhileScraping) {
  EXPECT_FALSE(Ground::makesDust(64.9f, 65, false));
  EXPECT_TRUE(Ground::makesDust(65.0f, 65, false));
  // Scraping raises the limit by a quarter: 65 * 1.25 = 81.25. The speed loses its fraction before
  // it is compared, so 81.9 counts as 81 and fails although it is above the limit.
  EXPECT_FALSE(Ground::makesDust(81.9f, 65, true)) << "81 is below 81.25";
  EXPECT_TRUE(Ground::makesDust(82.0f, 65, true));
}

}  // namespace
}  // namespace tumble::test
