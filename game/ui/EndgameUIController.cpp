/*
 * Presents a finished run's result over several frames. `holdCoins` keeps the payment off the coin
 * counter, `show` resets the card and copies the result into members, and the `tally` routine
 * counts those copies up, releases the coins and then decides which buttons appear. The run's own
 * coins are not paid here; `payCoins` serves the doubling offer alone. `holdCoins` has to come
 * before `show`, because the tally is what normally ends the hold, with `onDisable` covering a
 * screen that goes away early.
 */
#include "game/ui/EndgameUIController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"
#include "game/core/Shown.h"
#include "engine/core/Time.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/UITweens.h"
#include "game/data/GameFlowData.h"
#include "game/data/ItemKey.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/host/RewardController.h"
#include "game/levels/Level.h"
#include "game/ui/PanelMission.h"
#include "game/ui/ShopCoinUI.h"

namespace tumble {

namespace {

Level* levelOf(const GameRun* run) { return run ? run->currentLevel.get() : nullptr; }

// The balance and the coin achievement's records it advances reach the disk in one commit.
void payCoins(int amount) {
  if (PlayerPersistentData* data = PlayerPersistentData::instance())
    PlayerPersistentData::saveTogether([data, amount] { data->Coin(PlayerPersistentData::addCoins(data->Coin(), amount)); });
}

constexpr int kEndScreenState = 3;

}  // namespace

void EndgameUIController::holdCoins(const RunResult& result) {
  // A replay or a run without coins holds nothing, so the later release finds `heldOn_` unset and
  // leaves the counter alone.
  if (result.replayed || result.coinEarnedAmount <= 0) return;
  if (ShopCoinUI* counter = ShopCoinUI::instance()) {
    counter->holdBackCoins(result.coinEarnedAmount);
    // Remembered so that the release reaches the counter that took the hold, whatever `instance()`
    // returns by then.
    heldOn_ = counter;
  }
}

// Clearing `heldOn_` makes a second call do nothing, which matters because both the tally and
// `onDisable` call this.
void EndgameUIController::releaseCoins() {
  if (heldOn_) heldOn_->releaseHeldCoins();
  heldOn_ = nullptr;
}

void EndgameUIController::onDisable() { releaseCoins(); }

void EndgameUIController::show(const RunResult& result) {
  Level* level = levelOf(run.get());
  setShown(replayButton, false);
  setShown(tomenuButton, false);
  setShown(buttonUnlock, false);
  setShown(buttonAdsTryMore, false);
  setShown(buttonX2, false);
  setShown(instantReplayButton, false);
  setShown(saveClipButton, false);
  if (lbLevelPrice) lbLevelPrice->setText(std::to_string(level ? level->price : 0));
  if (highScoreBonus) highScoreBonus->object().setActive(false);
  const ScoreFigures& s = result.score;
  if (lbTotal) lbTotal->setText(std::to_string(s.totalScore));

  // The tally outlives this call, so it works from member copies rather than from the `result`
  // reference.
  replaying_ = result.replayed;
  bestScore = result.bestScore;
  coinEarnedAmount = result.coinEarnedAmount;

  // Labels and figures pair up by index, so both arrays must keep the same order. The coins come
  // last and count up after the scores that earned them.
  const Ref<Label> labels[7] = {damage, air, flip, bone, vehicle, dismember, coin};
  const int64_t figures[7] = {s.damageScore,  s.airScore,       s.flipScore,     s.boneBreakScore,
                              s.vehicleScore, s.dismemberScore, coinEarnedAmount};
  for (int i = 0; i < 7; ++i) {
    tallyLabels_[i] = labels[i];
    tallyFigures_[i] = figures[i];
    if (labels[i]) labels[i]->setText("0");
  }

  // A tally still running from an earlier show is dropped.
  stopAllRoutines();
  tallyDone_ = false;
  coinsCounted_ = false;

  if (level) {
    const UnlockMission& mission = level->specialUnlock;
    if (mission.amount >= 1 && !mission.doneFromStart && run && run->pMission) run->pMission->ShowMission(mission);
  }
  cRunAnimated = startRoutine(tally());
}

Routine EndgameUIController::tally() {
  for (int i = 0; i < 7; ++i) {
    const double figure = static_cast<double>(tallyFigures_[i]);
    double current = 0;
    double frameTime = Time::deltaTime();
    // The first frame of the engine has no frame time yet; a step of 0 would never reach the figure.
    if (frameTime <= 0) frameTime = Time::fixedDeltaTime();
    // The step is fixed once per figure and proportional to it, so large and small figures take
    // equally long. With a frame time of 0.02 and `timeRun` 0.18, a figure of 900 climbs by 100
    // and needs about nine fixed steps.
    const double step = frameTime * figure / timeRun;
    do {
      // The upper bound stops the last step from overshooting: 95 plus 10 towards 100 gives 100.
      // Taking the larger of `current` and `figure` keeps the bounds in order for a negative
      // figure, which then stays at 0 and ends after one pass.
      current = std::clamp(current + step, current, std::max(current, figure));
      if (tallyLabels_[i]) tallyLabels_[i]->setText(std::to_string(static_cast<int64_t>(current)));
      co_await nextFixedStep();
    } while (current < figure);
  }

  // The run stored its coins when it ended; the counter shows them now that they have counted up.
  releaseCoins();
  coinsCounted_ = true;
  co_await waitSeconds(0.15);

  if (highScoreBonus) {
    if (bestScore) {
      highScoreBonus->object().setActive(true);
      highScoreBonus->setEnabled(true);
      highScoreBonus->resetToBeginning();
      highScoreBonus->playForward();
    } else {
      highScoreBonus->setEnabled(false);
      highScoreBonus->object().setActive(false);
    }
  }
  co_await waitSeconds(0.1);

  setShown(tomenuButton, true);
  setShown(buttonX2, coinEarnedAmount > 0 && !replaying_);
  // Calling an empty `std::function` throws, so each callback is tested before it is asked.
  setShown(instantReplayButton, instantReplayAvailable && instantReplayAvailable());
  setShown(saveClipButton, saveClipAvailable && saveClipAvailable());
  Level* level = levelOf(run.get());
  int levelID = level ? level->levelID : 0;
  logLine(std::to_string(levelID));
  if (RewardController* rc = RewardController::Instance())
    rc->ChangeThePanelState(kEndScreenState);
  else
    Constant::changeState(kEndScreenState);

  PlayerPersistentData* data = PlayerPersistentData::instance();
  GameFlowData* flow = GameFlowData::instance();
  const LevelEntry* entry = flow ? flow->catalogue().findLevel(levelID) : nullptr;
  // A level absent from the catalogue is looked up by its item key instead. Without player data
  // the level counts as not owned.
  bool owned = data && (entry ? data->hasLevel(*entry) : data->hasShopItem(ItemKey{SHOP_TYPE::LEVEL, levelID}.text(), levelID));
  setShown(buttonUnlock, !owned && !replaying_);
  setShown(buttonAdsTryMore, !owned && !replaying_);
  setShown(replayButton, owned);
  // Has to follow the `setShown` calls above, since the row is centred on the number of active
  // buttons.
  layOutButtons();
  tallyDone_ = true;
  cRunAnimated = 0;
}

void EndgameUIController::layOutButtons() {
  if (!grdButton) return;
  grdButton->reposition();
  int shown = 0;
  for (auto& c : grdButton->object().children())
    if (c->activeSelf() && !c->isDestroyRequested()) ++shown;
  // Shifts the grid left by half the row's span between first and last cell: three buttons with a
  // cell width of 200 put it at -200. One button or none leaves it at 0.
  Vec3 at = grdButton->transform().localPosition();
  at.x = -0.5f * static_cast<float>(std::max(shown - 1, 0)) * grdButton->cellWidth;
  grdButton->transform().setLocalPosition(at);
}

void EndgameUIController::X2Coin() {
  // The offer doubles this run's coins once: the button goes with its first use.
  setShown(buttonX2, false);
  layOutButtons();
  // The amount and label are copied because the video may end after another `show` has changed the
  // members; the callback does not touch this screen object.
  int amount = coinEarnedAmount;
  Ref<Label> shownCoins = coin;
  Constant::openVideo([amount, shownCoins] {
    payCoins(amount);
    // The figure on the card is what the run paid in all.
    if (shownCoins) shownCoins->setText(std::to_string(static_cast<int64_t>(amount) * 2));
  });
}

void EndgameUIController::UnlockLevel() {
  Level* level = levelOf(run.get());
  PlayerPersistentData* data = PlayerPersistentData::instance();
  if (!level || !data) return;
  // The unlock is recorded only once both price checks have passed; a failure in either leaves the
  // buttons as they were.
  if (!checkEnoughCoin(level->price)) return;
  if (!data->checkBuy(level->price)) return;
  data->unlockItem(ItemKey{SHOP_TYPE::LEVEL, level->levelID}.text());
  setShown(buttonUnlock, false);
  setShown(replayButton, true);
  layOutButtons();
}

void EndgameUIController::SaveClip() {
  setShown(saveClipButton, false);
  if (saveClip) saveClip();
}

void EndgameUIController::WatchAdTryOnceMore() {
  // The callback holds its own reference and tests it, so a run that is gone when the video ends
  // is not reset.
  Ref<GameRun> r = run;
  Constant::openVideo([r] {
    if (r) r->ClickResetSimulate();
  });
}

}  // namespace tumble
