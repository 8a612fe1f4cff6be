#pragma once
// The coins top-up popup: its confirm button grants the content's `notEnoughCoins` (50000)
// straight into the store (no change event, so the counter shows them on its next frame without a
// bounce), says so in a toast and closes it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Button;

class CoinNoPanel : public Behaviour {
 public:
  /// The text table's offer the popup shows: the free coins, with no word of a shortage, since
  /// the "+" that opens it is there whatever the balance.
  static constexpr const char* kOfferKey = "coinfree";

  Ref<Button> yesBtn;

  /// What the confirm button does.
  void grant();

 protected:
  void start() override;
};

}  // namespace tumble
