#pragma once
// The end screen of a run. The run settles and stores its result when it ends (game/core/RunResult.h);
// `show` counts that result up: a tally routine counts the seven figures up one after the other,
// then lets the coin counter show the coins (held back on it until then), flashes the new-best mark
// and offers the follow-up buttons: back to the menu, play again (an owned level), unlock the
// level or play it once more after a video (a level not owned), and double the coins after a video.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/InRun.h"
#include "game/core/RunResult.h"

namespace tumble {

class Grid;
class Label;
class SceneObject;
class ShopCoinUI;
class TweenAlpha;

class EndgameUIController : public Behaviour, public InRun {
 public:
  /// The seven figures of the tally.
  Ref<Label> coin, damage, air, flip, bone, vehicle, dismember;
  Ref<Label> lbLevelPrice;
  /// The run's total, shown at once above the tally.
  Ref<Label> lbTotal;
  /// Counting speed: a figure takes about this many seconds.
  float timeRun = 0.18f;
  RoutineId cRunAnimated = 0;
  int coinEarnedAmount = 0;
  Ref<SceneObject> buttonAgain;
  Ref<SceneObject> buttonUnlock;
  Ref<SceneObject> buttonAdsTryMore;
  /// Doubles the coins after a video; offered once per tally.
  Ref<SceneObject> buttonX2;
  Ref<Grid> grdButton;
  /// The fade of the new-best mark; the mark is its object.
  Ref<TweenAlpha> highScoreBonus;
  bool bestScore = false;
  Ref<SceneObject> replayButton, tomenuButton;
  /// Shows the run again (the instant replay), offered once the tally is done when
  /// `instantReplayAvailable` says the run can be.
  Ref<SceneObject> instantReplayButton;
  std::function<bool()> instantReplayAvailable;
  /// Saves the run's clip ("Save clip"), offered under the card once the tally is done when
  /// `saveClipAvailable` says a clip can be made; `saveClip` starts it.
  Ref<SceneObject> saveClipButton;
  std::function<bool()> saveClipAvailable;
  std::function<void()> saveClip;

  /// Called as the run ends, before it stores its coins: the coin counter holds them back until
  /// the tally has counted them up.
  void holdCoins(const RunResult& result);
  /// Counts `result` up (the HUD calls it on entering POSTGAME).
  void show(const RunResult& result);

  void X2Coin();
  void UnlockLevel();
  void WatchAdTryOnceMore();
  /// The clip of this run is saved once: the button goes with its first use.
  void SaveClip();

  /// True once the tally routine of the last `show` has paid the coins and offered the buttons.
  bool isTallyDone() const { return tallyDone_; }
  /// True once the last `show`'s coins have counted up and the counter shows them.
  bool coinsCounted() const { return coinsCounted_; }

 protected:
  void onDisable() override;

 private:
  void releaseCoins();
  Routine tally();
  /// Lays the visible buttons out in one row centred on the screen.
  void layOutButtons();
  Ref<Label> tallyLabels_[7];
  int64_t tallyFigures_[7] = {};
  bool tallyDone_ = false;
  bool coinsCounted_ = false;
  Ref<ShopCoinUI> heldOn_;  // the counter holding this run's coins back
  bool replaying_ = false;  // the run shown is a replay
};

}  // namespace tumble
