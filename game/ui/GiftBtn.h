#pragma once
// The gift box: opening it shows the opened gift, stops the box's endless turn and gives, with
// equal chance, 500 coins (straight into the store, with a tip) or the prize panel. The prize is a
// popup of its own: the gift's panel shrinks away and the prize comes up in its place, one popup at
// a time. The box takes no more taps until its object is disabled (its popup closed), so each
// showing opens once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;
class UIAnimator;

class GiftBtn : public Behaviour {
 public:
  /// Coins of the coin prize.
  static constexpr int kCoins = 500;

  Ref<SceneObject> openUI, closeUI;
  Ref<UIAnimator> animatorGem, animatorGift;
  /// The other prize; may be none.
  Ref<SceneObject> prizePanel;
  /// The popup the box sits on, which makes way for the prize; may be none.
  Ref<SceneObject> giftPanel;

  void OpenGift();

 protected:
  void onDisable() override;
};

}  // namespace tumble
