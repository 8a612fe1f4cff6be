#pragma once
// The end screen of a run. `show` records the level's best score and works out the coins (through
// EndgameTally, the one place of that arithmetic), then a tally routine counts the seven figures up
// one after the other, pays the coins, flashes the new-best mark and offers the follow-up buttons:
// back to the menu, play again (an owned level), unlock the level or play it once more after a
// video (a level not owned), and double the coins after a video. A replayed run's end shows its
// figures and records and pays nothing.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/EndgameTally.h"

namespace tumble {

class Grid;
class Label;
class SceneObject;
class TweenAlpha;

class EndgameUIController : public Behaviour {
 public:
  /// The seven figures of the tally.
  Ref<Label> coin, damage, air, flip, bone, vehicle, dismember;
  Ref<Label> lbLevelPrice;
  /// The run's total, shown at once above the tally.
  Ref<Label> lbTotal;
  /// Score points per coin, the new-best share and the coin ceiling.
  TallyRates rates;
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

  void show(int64_t totalscore, int64_t damagescore, int64_t airscore, int64_t flipscore, int64_t bonescore,
            int64_t vehiclescore, int64_t dismemberscore);

  void X2Coin();
  void UnlockLevel();
  void WatchAdTryOnceMore();
  /// The clip of this run is saved once: the button goes with its first use.
  void SaveClip();

  /// True once the tally routine of the last `show` has paid the coins and offered the buttons.
  bool isTallyDone() const { return tallyDone_; }
  /// True once the last `show`'s coins were paid.
  bool coinsPaid() const { return coinsPaid_; }

 private:
  Routine tally();
  /// Lays the visible buttons out in one row centred on the screen.
  void layOutButtons();
  Ref<Label> tallyLabels_[7];
  int64_t tallyFigures_[7] = {};
  bool tallyDone_ = false;
  bool coinsPaid_ = false;
  bool replaying_ = false;  // the run shown is a replay
};

}  // namespace tumble
