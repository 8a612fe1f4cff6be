/*
 * Drives a GameController through its states by direct calls and checks what the in-game interface
 * shows after each one. The fixture takes its scene from HudWorld; its begin() runs the first
 * frame, which spawns the level, and then looks up the interface, so a test sets the level's
 * fields before begin() and uses ui after it. Timed behaviour is reached by stepping frames, sixty
 * to the game second.
 */
#include "HudWorld.h"

#include "engine/core/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/ui/IngameUIController.h"
#include "game/ui/PowerBar.h"
#include "game/ui/RatePrompt.h"

namespace tumble::test {
namespace {

struct IngameUIControllerTest : HudWorld {
  IngameUIController* ui = nullptr;
  // Hides HudWorld::begin() and calls it first. The search takes inactive objects too, so the
  // interface is found whatever state it starts in.
  void begin() {
    HudWorld::begin();
    ui = engine.scenes().findObjectOfType<IngameUIController>(true);
    ASSERT_TRUE(ui);
  }
  // An empty reference counts as off, so a control that was never set shows up only in a row that
  // wants it on.
  static bool on(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
  bool gridOn() const { return ui->buttonGrid->object().activeSelf(); }
};

TEST_F(IngameUIControllerTest, EachStateShowsItsControls) {
  begin();
  struct Row {
    GAMESTATE state;
    bool hud, end, pause, props, run, grid;
  };
  auto check = [&](const Row& r) {
    SCOPED_TRACE(std::string(gameStateName(r.state)));
    EXPECT_EQ(gc->State(), r.state);
    EXPECT_EQ(on(ui->simulating), r.hud);
    EXPECT_EQ(on(ui->endgame), r.end);
    EXPECT_EQ(on(ui->pause), r.pause);
    EXPECT_EQ(on(ui->groupBottomPropPlacing), r.props);
    EXPECT_EQ(on(ui->groupBottomSimulating), r.run);
    EXPECT_EQ(gridOn(), r.grid);
  };
  check({GAMESTATE::PREGAME_READY, true, false, false, false, false, true});
  EXPECT_TRUE(on(ui->pBar->dismount));
  gc->selectProps();
  check({GAMESTATE::PREGAME_PROPS, true, false, false, true, false, false});
  EXPECT_TRUE(on(ui->pBar->ready));
  EXPECT_FALSE(on(ui->pBar->dismount));
  gc->readySimulate();
  gc->startSimulate(0.5f);
  check({GAMESTATE::SIMULATING, true, false, false, false, true, false});
  gc->pauseGame();
  // Pausing swaps the hud for the pause panel, but the bottom run group stays on, as it does after
  // the run ends.
  check({GAMESTATE::PAUSE, false, false, true, false, true, false});
  gc->resumeGame();
  check({GAMESTATE::SIMULATING, true, false, false, false, true, false});
  gc->endGame();
  check({GAMESTATE::POSTGAME, false, true, false, false, true, false});
}

TEST_F(IngameUIControllerTest, ResumingARunCallsThePowerBarsSimulatingAgain) {
  begin();
  gc->startSimulate(0.5f);
  engine.runFrames(60 * 8);
  gc->pauseGame();
  engine.runFrames(60 * 5);
  gc->resumeGame();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Eight seconds before the pause and two after it make ten, with six frames to spare. Had the
  // resume restarted this first count, it would not be done yet.
  engine.runFrames(60 * 2 + 6);
  EXPECT_TRUE(on(ui->pBar->reset)) << "ten game seconds after the launch; the pause took none";
  ui->pBar->reset->setActive(false);
  // Seven seconds more make nine since the resume, so the second count is not up; the next step
  // takes it past ten.
  engine.runFrames(60 * 7);
  EXPECT_FALSE(on(ui->pBar->reset));
  engine.runFrames(60 * 1 + 6);
  EXPECT_TRUE(on(ui->pBar->reset)) << "and again ten seconds after the resume";
}

TEST_F(IngameUIControllerTest, TheBestLabelShowsZeroUntilTheFirstRunAndThenTheNewBest) {
  levelID = 5;
  begin();
  EXPECT_EQ(ui->lbBest->text(), "0");
  gc->startSimulate(0);
  gc->addScore(1234, SCORE_TYPE::AIR);
  EXPECT_EQ(ui->lbScore->text(), "1234");
  EXPECT_EQ(ui->lbBest->text(), "0");
  gc->endGame();
  EXPECT_EQ(ui->lbBest->text(), "1234") << "the end screen stores the best before the label reads it";
}

TEST_F(IngameUIControllerTest, TheRateDialogShowsAfterTheTenthAndTwentiethRunUntilAnswered) {
  begin();
  RatePrompt& rate = *gc->ratePrompt;
  Ref<SceneObject> dialog = rate.rateDialog;
  // Plays n runs and returns the numbers, counted from 1 within this call, of those after which
  // the dialog was open. RateLater closes it each time; left open, it would be counted again after
  // every later run.
  auto endRuns = [&](int n) {
    std::vector<int> shownAfter;
    for (int i = 1; i <= n; ++i) {
      gc->ClickResetSimulate();
      gc->startSimulate(0);
      gc->endGame();
      if (on(dialog)) {
        shownAfter.push_back(i);
        rate.RateLater();
      }
    }
    return shownAfter;
  };
  EXPECT_EQ(endRuns(20), (std::vector<int>{10, 20}));
  EXPECT_EQ(rate.RateTheGame(), 0);
  // Twenty runs are behind, so these nine bring the count to 29 and the run after them is the
  // thirtieth, which asks again.
  endRuns(9);
  gc->ClickResetSimulate();
  gc->startSimulate(0);
  gc->endGame();
  ASSERT_TRUE(on(dialog));
  rate.NeverRate();
  EXPECT_FALSE(on(dialog));
  EXPECT_EQ(Prefs::shared().getInt("RateTheGame", 0), 1);
  EXPECT_TRUE(endRuns(30).empty()) << "never again once answered";
}

TEST_F(IngameUIControllerTest, RateNowAlsoEndsTheQuestion) {
  begin();
  RatePrompt& rate = *gc->ratePrompt;
  // Setting nine played runs directly makes this one check stand for the tenth run.
  rate.playCount = 9;
  rate.CheckShowRate();
  ASSERT_TRUE(on(rate.rateDialog));
  rate.RateNow();
  EXPECT_FALSE(on(rate.rateDialog));
  EXPECT_EQ(rate.RateTheGame(), 1);
}

TEST_F(IngameUIControllerTest, SelectPropsWhileAlreadyPlacingShowsThePlacersAgainWithoutAStateEvent) {
  begin();
  std::vector<GAMESTATE> events;
  // Added after begin(), so the list holds just what the two calls raise: one event for the first,
  // none for the second.
  gc->OnStateChange.add([&](GAMESTATE s) { events.push_back(s); });
  gc->selectProps();
  gc->selectProps();
  EXPECT_EQ(events, std::vector<GAMESTATE>{GAMESTATE::PREGAME_PROPS});
  EXPECT_TRUE(on(ui->groupBottomPropPlacing));
}

TEST_F(IngameUIControllerTest, TheCaptionsComeFromTheLanguagePack) {
  begin();
  Label* caption = find("UI Root/Simulating/ScoreChip/ScoreCaption")->getComponent<Label>();
  EXPECT_EQ(caption->text(), "Score:");
  EXPECT_EQ(find("UI Root/Simulating/ScoreChip/BestCaption")->getComponent<Label>()->text(), "Best:");
  EXPECT_EQ(find("UI Root/Simulating/PowerBar/Ready/Caption")->getComponent<Label>()->text(), "Ready");
  EXPECT_EQ(find("UI Root/Endgame/Card/Air time Row/Name")->getComponent<Label>()->text(), "Air time");
  // Both menu buttons take the pack's text: the end screen's no longer replaces the pause panel's.
  EXPECT_EQ(find("UI Root/Pause/Card/MainMenu/Caption")->getComponent<Label>()->text(), "Menu");
  EXPECT_EQ(find("UI Root/Endgame/Card/Buttons/ToMenu/Caption")->getComponent<Label>()->text(), "Menu");
  EXPECT_EQ(find("UI Root/Pause/Card/Title")->getComponent<Label>()->text(), "Paused");
  EXPECT_EQ(find("UI Root/Endgame/Card/Buttons/TryMore/Second")->getComponent<Label>()->text(), "> video");
}

}  // namespace
}  // namespace tumble::test
