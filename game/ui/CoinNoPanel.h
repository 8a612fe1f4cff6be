#pragma once
// The not-enough-coins popup: its confirm button grants the content's `notEnoughCoins` (50000)
// straight into the store (no change event, so the counter shows them on its next frame without a
// bounce) and closes it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Button;

class CoinNoPanel : public Behaviour {
 public:
  Ref<Button> yesBtn;

  /// What the confirm button does.
  void grant();

 protected:
  void start() override;
};

}  // namespace tumble
