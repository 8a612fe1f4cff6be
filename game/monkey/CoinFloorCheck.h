#pragma once
// "coins": the stored coin balance is never below 0.
#include "game/monkey/MonkeyCheck.h"

namespace tumble {

/// The balance as it is stored, read without the correction a read through the player data makes
/// (which would write).
int storedCoinBalance();

class CoinFloorCheck : public MonkeyCheck {
 public:
  const char* name() const override { return "coins"; }
  void inspect(std::vector<MonkeyFault>& faults) override;
};

}  // namespace tumble
