#pragma once
// The daily login reward of the menu: once per calendar day it offers the coins of the next day of
// a six-day cycle (the cycle goes on from the last day collected, whatever the gap), collected by
// tapping today's item, or ten times as much for a watched video (paid and recorded once it is
// watched; a second video follows, and the panel closes once that is watched too). It opens by
// itself when the menu starts on a new day, and from its button.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/DailyRecord.h"

namespace tumble {

class LoginItem;
class SceneObject;

class DailyRewardUI : public Behaviour {
 public:
  /// The video option pays this many times the day's coins.
  static constexpr int kVideoFactor = 10;
  static constexpr int kDays = 6;

  Ref<SceneObject> loginRewardPanel;
  std::vector<Ref<LoginItem>> listLoginItem;
  /// Coins per day index (the content's daily rewards; at least six, one per item).
  std::vector<int> listReward;
  /// The amount on offer today and today's day index.
  int checkCoin = 0;
  int checkOrder = 0;

  /// Shows the panel for the current day index.
  void OpenGift();
  /// Collects today's coins and records the day.
  void CollectReward();
  /// Ten times today's coins once a video is watched; then the second video, which closes the panel.
  void CollectX2Reward();
  void HideDailyPanel();

  /// Whether today's reward has been collected (or the device's clock is behind the record).
  bool collectedToday() const;

 protected:
  void start() override;

 private:
  DailyRecord storedRecord() const;
  /// Fills the panel and brings it up through the modal gate, as the player asked or unasked.
  void ShowDailyPanel(bool asked);
  void record();
  /// Today's item no longer takes a tap: the day is paid.
  void showCollected();
};

}  // namespace tumble
