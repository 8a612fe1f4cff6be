// The floating score notes: one per kind of points at the doll, quick points of a kind added up in
// one note, none for damage, gone after their life.
#include <gtest/gtest.h>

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
  size_t before = popups->notes().size();  // the launch itself may already have scored
  score.addScore(200, SCORE_TYPE::FLIP);
  ASSERT_EQ(popups->notes().size(), before + 1);
  const ScorePopups::Note& flip = popups->notes().back();
  EXPECT_EQ(flip.label->text(), "+200 FLIP");
  score.addScore(400, SCORE_TYPE::FLIP);
  EXPECT_EQ(popups->notes().size(), before + 1) << "a second flip at once adds to the note";
  EXPECT_EQ(popups->notes().back().label->text(), "+600 FLIP");
  score.addScore(35, SCORE_TYPE::DAMAGE);
  EXPECT_EQ(popups->notes().size(), before + 1) << "damage shows no note";
  score.addScore(375, SCORE_TYPE::DISMEMBER);
  EXPECT_EQ(popups->notes().back().label->text(), "+375 TEAR");
  Ref<Label> first = popups->notes()[before].label;
  float y0 = first->transform().localPosition().y;
  w.seconds(0.5f);
  EXPECT_GT(first->transform().localPosition().y, y0) << "it rises";
  w.seconds(ScorePopups::kLife);
  EXPECT_FALSE(first) << "and goes";
}

}  // namespace
}  // namespace tumble::test
