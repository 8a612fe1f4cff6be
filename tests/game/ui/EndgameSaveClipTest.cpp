// The end screen offers "Save clip" once its tally is done, when a clip can be made, apart from
// the row of follow-ups; using it starts the clip once.
#include "HudWorld.h"

#include "engine/ui/Grid.h"
#include "game/ui/EndgameUIController.h"

namespace tumble::test {
namespace {

struct EndgameSaveClipTest : HudWorld {
  EndgameUIController* end = nullptr;
  int started = 0;
  bool available = true;
  void begin() {
    HudWorld::begin();
    end = engine.scenes().findObjectOfType<EndgameUIController>(true);
    ASSERT_TRUE(end);
    end->saveClipAvailable = [this] { return available; };
    end->saveClip = [this] { ++started; };
  }
  bool shown() const { return end->saveClipButton && end->saveClipButton->activeSelf(); }
  bool tally(int64_t total) {
    end->object().setActive(true);
    RunResult result;
    result.score.totalScore = total;
    end->show(result);
    EXPECT_FALSE(shown()) << "not while the figures count up";
    return runUntil([this] { return end->isTallyDone(); });
  }
};

TEST_F(EndgameSaveClipTest, OfferedAfterTheTallyAndUsedOnce) {
  begin();
  ASSERT_TRUE(tally(300));
  ASSERT_TRUE(shown());
  EXPECT_NE(&end->saveClipButton->transform().parent()->object(), &end->grdButton->object())
      << "the follow-ups keep their places";
  end->SaveClip();
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(shown());

  // The next run's end offers it again; without a clip to make it is not offered.
  ASSERT_TRUE(tally(300));
  EXPECT_TRUE(shown());
  available = false;
  ASSERT_TRUE(tally(300));
  EXPECT_FALSE(shown());
}

}  // namespace
}  // namespace tumble::test
