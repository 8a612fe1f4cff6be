#pragma once
// The online bonus on the menu: a countdown (mm:ss) that turns into "ready" with a pulse once, and
// the panel that pays the bonus, or twice as much for a watched video, with a toast of the coins.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;
class SceneObject;
class UITween;

class OnlineBonusUI : public Behaviour {
 public:
  /// Real seconds between two refreshes of the countdown.
  static constexpr double kRefreshSeconds = 0.1;

  Ref<SceneObject> panelOnlineBonus;
  Ref<Label> lbTitle, lbTime, lbAmount, lbClaim, lbClaimTwo, lbGet;
  /// The pulse of `lbTime` once the bonus is ready.
  Ref<UITween> tween;
  bool isCounting = false;

  /// Refreshes the countdown.
  void ShowTime();
  /// Opens the panel, once the bonus is ready.
  void OpenPanelOnlineBonus();
  /// Pays the bonus.
  void TakeReward();
  /// Pays twice the bonus for a watched video.
  void TakeRewardx2();
  void ClosePanel();

  /// "04:59" for 299 seconds.
  static std::string clockText(int seconds);

 protected:
  void start() override;

 private:
  Routine refresh();
  void pay(int coins);
};

}  // namespace tumble
