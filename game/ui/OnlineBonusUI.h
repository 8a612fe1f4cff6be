#pragma once
// The online bonus on the menu: a countdown (mm:ss) that turns into "ready" with a pulse once, and
// the panel that pays the bonus, or twice as much for a watched video, with a toast of the coins.
// The countdown's text keeps within `timeWidth`: a longer text ("Reward ready!" in some
// languages) takes a smaller font.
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
  /// The widest `lbTime` may be at its font size (design units; the pulse's growth left out); 0:
  /// any width.
  float timeWidth = 0;
  /// The smallest font the countdown shrinks to.
  static constexpr int kSmallestFont = 12;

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
  void setTime(const std::string& text);
  int timeFont_ = 0;  // the countdown's own font size, taken as it starts
};

}  // namespace tumble
