#pragma once
// One day of the daily login panel: its day caption, its coins and its look; only today's item
// takes a tap, which collects the day's reward.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class DailyRewardUI;
class Label;
class UISprite;

class LoginItem : public Behaviour {
 public:
  static constexpr const char* kTodaySprite = "btn_honfg";
  static constexpr const char* kOtherDaySprite = "btn_xam";

  Ref<Label> lbDay;
  Ref<Label> lbCoin;
  Ref<UISprite> sprName;
  Ref<DailyRewardUI> menu;

  /// Shows day `day` of the cycle paying `coin`; `today` is the day on offer.
  void setItem(int coin, int day, int today);
  /// Whether the item takes taps (today's only, while it can be collected).
  void setTappable(bool on);
  /// Today's item tapped: collects the reward.
  void ClickItem();
};

}  // namespace tumble
