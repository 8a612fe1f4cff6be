/*
 * Follows a run's events and turns them into what the HUD shows. start fetches the shared data,
 * fills the captions, subscribes to the run and then calls the state and score handlers once by
 * hand; from there each state change switches the screens and each score change rewrites the
 * numbers. onDestroy removes the same four listeners, whose callbacks capture this object as a
 * bare pointer and must not outlive it.
 */
#include "game/ui/IngameUIController.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"
#include "game/core/Shown.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/levels/Level.h"
#include "game/ui/EndgameUIController.h"
#include "game/ui/IngameMultilang.h"
#include "game/data/LanguagePack.h"
#include "game/ui/PowerBar.h"

namespace tumble {

namespace {
void setShown(const Ref<Grid>& g, bool shown) {
  if (g) g->object().setActive(shown);
}
void layOut(const Ref<Grid>& g) {
  if (g) g->reposition();
}
}  // namespace

void IngameUIController::start() {
  // Fetched before the first ShowScore below, which needs playerData for the best score.
  playerData = PlayerPersistentData::instance();
  data = GameFlowData::instance();
  if (iMultilang) iMultilang->ChangeLanguage(selectedLangpack());
  if (!gameController) return;
  stateListener_ = gameController->OnStateChange.add([this](GAMESTATE s) { OnGameStateChange(s); });
  scoreListener_ = gameController->score.OnScoreChange.add([this](int64_t total) { ShowScore(total); });
  // A restart ends a charge of the power bar, also one from PREGAME_READY, which changes no state.
  newGameListener_ = gameController->OnNewGame.add([this] {
    if (pBar) pBar->prepare();
  });
  runEndedListener_ = gameController->OnRunEnded.add([this](const RunResult& r) {
    if (endgameController) endgameController->holdCoins(r);
  });
  // The controller entered its first state before this listened.
  OnGameStateChange(gameController->State());
  ShowScore(gameController->score.totalScore);
}

void IngameUIController::onDestroy() {
  // With the run already gone there are no event lists left to remove the listeners from.
  if (!gameController) return;
  gameController->OnStateChange.remove(stateListener_);
  gameController->score.OnScoreChange.remove(scoreListener_);
  gameController->OnNewGame.remove(newGameListener_);
  gameController->OnRunEnded.remove(runEndedListener_);
}

void IngameUIController::OnGameStateChange(GAMESTATE state) {
  auto showBar = [this] {
    if (pBar) pBar->object().setActive(true);
  };
  // Each case but JUST_LOADED sets all three screens, so one is shown and two are hidden whatever
  // came before. Going from PAUSE back to SIMULATING therefore needs no memory of the pause.
  switch (state) {
    case GAMESTATE::JUST_LOADED:
      return;
    case GAMESTATE::PREGAME_READY:
      setShown(simulating, true), setShown(endgame, false), setShown(pause, false);
      setShown(groupBottomPropPlacing, false), setShown(groupBottomSimulating, false);
      showBar();
      if (pBar) pBar->prepare();
      setShown(buttonGrid, true);
      layOut(buttonGrid);
      return;
    case GAMESTATE::PREGAME_PROPS:
      setShown(simulating, true), setShown(endgame, false), setShown(pause, false);
      setShown(groupBottomPropPlacing, true), setShown(groupBottomSimulating, false);
      showBar();
      if (pBar) pBar->propsplacing();
      setShown(buttonGrid, false);
      return;
    case GAMESTATE::SIMULATING:
      setShown(simulating, true), setShown(endgame, false), setShown(pause, false);
      setShown(groupBottomPropPlacing, false), setShown(groupBottomSimulating, true);
      showBar();
      if (pBar) pBar->simulating();
      setShown(buttonGrid, false);
      layOut(simulatingGrid);
      return;
    case GAMESTATE::POSTGAME: {
      setShown(simulating, false), setShown(endgame, true), setShown(pause, false);
      // The end screen is filled only if the run has a result; the score label is rewritten from
      // the final total either way.
      if (endgameController && gameController->result()) endgameController->show(*gameController->result());
      ShowScore(gameController->score.totalScore);
      return;
    }
    case GAMESTATE::PAUSE:
      setShown(simulating, false), setShown(endgame, false), setShown(pause, true);
      return;
  }
}

// The best score is read from the player's data at each call, not cached here. Without a level
// there is no id to look it up by, and the label keeps its former text.
void IngameUIController::ShowScore(int64_t total) {
  if (lbScore) lbScore->setText(std::to_string(total));
  if (lbBest && playerData && gameController && gameController->currentLevel)
    lbBest->setText(std::to_string(playerData->getBestScore(gameController->currentLevel->levelID)));
}

}  // namespace tumble
