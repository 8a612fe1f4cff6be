#pragma once
// The panel that announces the level's unlock mission: it slides in at a run's start and on the
// end screen with the mission, its progress and its reward (green with a tick once done), and
// slides out again 2.5 game seconds after `TweenBack`.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/levels/UnlockMission.h"

namespace tumble {

class Label;
class SceneObject;
class TweenPosition;

class PanelMission : public Behaviour {
 public:
  /// Slides the panel in (forward) and out (reverse); its end points are the panel's layout.
  Ref<TweenPosition> tweener;
  Ref<Label> lbDesc;
  Ref<Label> lbReward;
  Ref<SceneObject> tickicon;

  /// Fills the panel from `um` and slides it in, cancelling a pending slide-out.
  void ShowMission(const UnlockMission& um);
  /// Slides the panel out 2.5 s (game time) from now.
  void TweenBack();

  /// "Reward:" and the reward's name: the catalogue name of the item, " " and the level's name, or
  /// the amount and the coin word.
  static std::string rewardText(const UnlockMission& um);
  const UnlockMission& shownMission() const { return mission_; }

 private:
  void slideOut();
  UnlockMission mission_;
};

}  // namespace tumble
