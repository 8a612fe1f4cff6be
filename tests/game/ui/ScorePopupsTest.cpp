// The floating score notes: one per kind of points beside the doll, quick points of a kind added up
// in one note, none for damage, gone after their life; laid out so that no note covers another, the
// doll or the point where it was struck.
#include <gtest/gtest.h>

#include <random>

#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "game/ui/ScorePopups.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

TEST(ScorePopups, EachKindOfPointsFloatsOneNoteThatAddsUpQuickPointsAndFades) {
  GameWorld w(0, 1, [] { Prefs::shared().setString("lang", "en"); });
  w.launch(0.3f);
  auto* popups = w.engine.scenes().findObjectOfType<ScorePopups>();
  ASSERT_TRUE(popups);
  Score& score = w.gc().score;
  // Counts are taken relative to this, so the flip's note sits at index `before` whatever the
  // launch scored.
  size_t before = popups->notes().size();  // the launch itself may already have scored
  score.addScore(200, SCORE_TYPE::FLIP);
  ASSERT_EQ(popups->notes().size(), before + 1);
  // This reference is read only before the next score; the later checks call `back()` again,
  // because adding a note may move the stored ones.
  const ScorePopups::Note& flip = popups->notes().back();
  EXPECT_EQ(flip.label->text(), "+200 FLIP");
  score.addScore(400, SCORE_TYPE::FLIP);
  EXPECT_EQ(popups->notes().size(), before + 1) << "a second flip at once adds to the note";
  EXPECT_EQ(popups->notes().back().label->text(), "+600 FLIP");
  score.addScore(35, SCORE_TYPE::DAMAGE);
  EXPECT_EQ(popups->notes().size(), before + 1) << "damage shows no note";
  score.addScore(375, SCORE_TYPE::DISMEMBER);
  EXPECT_EQ(popups->notes().back().label->text(), "+375 TEAR");
  // Index `before` is the FLIP note, not the TEAR note just added. It is held as a Ref because the
  // label is destroyed during the test, and the Ref then reads as false.
  Ref<Label> first = popups->notes()[before].label;
  float y0 = first->transform().localPosition().y;
  w.seconds(0.5f);
  EXPECT_GT(first->transform().localPosition().y, y0) << "it rises";
  // Together with the half second above, more than a full life has passed since the last flip was
  // added.
  w.seconds(ScorePopups::kLife);
  EXPECT_FALSE(first) << "and goes";
}

using Box = ScorePopups::Box;

// True when no placed box overlaps another or a `keepClear` box. `layOut` returns only centres, so
// each size comes from `wanted` at the same index; the two lists must match in length and order.
bool clearOf(const std::vector<Vec2>& at, const std::vector<Box>& wanted, const std::vector<Box>& keepClear) {
  for (size_t i = 0; i < at.size(); ++i) {
    Box a{at[i], wanted[i].size};
    for (const Box& k : keepClear)
      if (a.overlaps(k, 0)) return false;
    // Starting at i + 1 checks each pair once.
    for (size_t j = i + 1; j < at.size(); ++j)
      if (a.overlaps({at[j], wanted[j].size}, 0)) return false;
  }
  return true;
}

TEST(ScorePopups, NotesAreLaidOutClearOfEachOtherAndOfWhatTheyKeepClearOf) {
  const Vec2 note{120, 30};
  struct Case {
    const char* what;
    std::vector<Box> wanted, keepClear;
    std::vector<Vec2> at;
  };
  const float g = ScorePopups::kGap;
  // A Box is a centre and a size, so two notes 30 high just touch with centres 15 + 15 = 30 apart,
  // and the gap is added to that. The doll box is 100 high, so its top is at 50 and the note's
  // centre goes to 50 + 15 + g, with x left at 10. The last pair is 200 apart, more than the 60 +
  // 60 of their half widths, so neither moves.
  const Case cases[] = {
      {"alone, where it wants to be", {{{0, 0}, note}}, {}, {{0, 0}}},
      {"two at one place: the higher one goes up by a note and a gap",
       {{{0, 0}, note}, {{0, 1}, note}},
       {},
       {{0, 0}, {0, 30 + g}}},
      {"over the doll: pushed straight up above it",
       {{{10, 0}, note}},
       {{{0, 0}, {80, 100}}},
       {{10, 50 + 15 + g}}},
      {"side by side, far enough apart: both stay", {{{0, 0}, note}, {{200, 0}, note}}, {}, {{0, 0}, {200, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Vec2> at = ScorePopups::layOut(c.wanted, c.keepClear, g);
    // The sizes must agree before the loop indexes `c.at` with the result's indices.
    ASSERT_EQ(at.size(), c.at.size());
    for (size_t i = 0; i < at.size(); ++i) {
      EXPECT_NEAR(at[i].x, c.at[i].x, 1e-3f);
      EXPECT_NEAR(at[i].y, c.at[i].y, 1e-3f);
    }
  }
  // Any crowd of notes, the doll and contact points among them: none covers another or them.
  std::mt19937 rng(7);
  // The fixed seed lets a failing trial number be run again. Centres within 150 of the origin and
  // widths up to 200 crowd eight boxes together, so many of them start out overlapping.
  std::uniform_real_distribution<float> pos(-150, 150), w(40, 200), h(20, 60);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<Box> wanted, keep;
    // Braced initialisers are evaluated left to right, so the random draws are taken in a fixed
    // order: x, y, width, height.
    for (int i = 0; i < 5; ++i) wanted.push_back({{pos(rng), pos(rng)}, {w(rng), h(rng)}});
    for (int i = 0; i < 3; ++i) keep.push_back({{pos(rng), pos(rng)}, {w(rng), h(rng)}});
    std::vector<Vec2> at = ScorePopups::layOut(wanted, keep, g);
    ASSERT_TRUE(clearOf(at, wanted, keep)) << "trial " << trial;
    for (size_t i = 0; i < at.size(); ++i) EXPECT_GE(at[i].y, wanted[i].centre.y) << "notes only ever move up";
  }
}

// A doll thrown off the cliff on the Spike Pit, its notes watched every frame of the run.
TEST(ScorePopups, InARunNoNoteEverCoversAnotherTheDollOrWhereItWasStruck) {
  GameWorld w(4, 1, [] { Prefs::shared().setString("lang", "en"); });
  w.launch(1);
  auto* popups = w.engine.scenes().findObjectOfType<ScorePopups>();
  ASSERT_TRUE(popups);
  size_t most = 0, frames = 0;
  // The frame limit, 60 * 30 = 1800, ends the loop even if the run never leaves SIMULATING.
  while (w.gc().State() == GAMESTATE::SIMULATING && frames < 60 * 30) {
    w.engine.runFrames(1);
    ++frames;
    std::vector<Box> notes;
    for (const ScorePopups::Note& n : popups->notes())
      if (n.label) notes.push_back({n.label->transform().localPosition().xy(), n.label->printedSize()});
    most = std::max(most, notes.size());
    // Read after the same frame as the notes, so both describe one moment while the doll moves.
    std::vector<Box> keep = popups->keepClear();
    for (size_t i = 0; i < notes.size(); ++i) {
      for (const Box& k : keep) EXPECT_FALSE(notes[i].overlaps(k, 0)) << "frame " << frames << ": a note covers the doll or a hit";
      for (size_t j = i + 1; j < notes.size(); ++j)
        EXPECT_FALSE(notes[i].overlaps(notes[j], 0)) << "frame " << frames << ": two notes overlap";
    }
  }
  // Without two notes at once, the overlap checks between notes above would pass without comparing
  // anything.
  EXPECT_GE(most, 2u) << "the run showed notes at once, to be laid out";
}

}  // namespace
}  // namespace tumble::test
