/*
 * Reads the stored coin balance straight from the preferences and reports a fault on each
 * inspection that finds it negative; zero passes.
 */
#include "game/monkey/CoinFloorCheck.h"

#include <string>

#include "engine/platform/Prefs.h"
#include "game/data/PrefKeys.h"

namespace tumble {

int storedCoinBalance() { return Prefs::shared().getInt(prefkeys::Coin.name, prefkeys::Coin.def); }

void CoinFloorCheck::inspect(std::vector<MonkeyFault>& faults) {
  int balance = storedCoinBalance();
  if (balance < 0)
    faults.push_back({name(), "below-zero", "the coin balance is " + std::to_string(balance) + ", below 0"});
}

}  // namespace tumble
