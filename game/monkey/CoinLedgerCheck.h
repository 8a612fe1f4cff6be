#pragma once
// "coin-log": the coin balance changes only through a grant or a purchase that the log tells of.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/monkey/MonkeyCheck.h"

namespace tumble {

/// What the check asks of the game: whether what it logged since the last question explains a
/// change of the balance.
class CoinLedger {
 public:
  virtual ~CoinLedger() = default;
  /// None when the grants and purchases logged since the last call account for the balance going
  /// from `before` to `after`; else what the log said instead. Forgets what it was asked about.
  virtual std::optional<std::string> unexplained(int before, int after) = 0;
};

/// Today's answer, from the lines the player data logs: "coin gain N" for every balance set through
/// its `Coin` property (N the rise; 0 for a purchase, whose price it does not say), "coin grant N"
/// for the direct grants of videos, gifts and popups, and the first launch's starting balance.
class LoggedCoinLedger : public CoinLedger {
 public:
  std::optional<std::string> unexplained(int before, int after) override;

 private:
  LogCapture log_;
};

class CoinLedgerCheck : public MonkeyCheck {
 public:
  /// Made once the store is open: it starts from the balance stored then.
  explicit CoinLedgerCheck(std::unique_ptr<CoinLedger> ledger);
  const char* name() const override { return "coin-log"; }
  void inspect(std::vector<MonkeyFault>& faults) override;

 private:
  std::unique_ptr<CoinLedger> ledger_;
  int last_;
};

}  // namespace tumble
