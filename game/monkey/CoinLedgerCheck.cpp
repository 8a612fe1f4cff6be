/*
 * Compares the stored coin balance with the one seen at the previous inspection and asks a ledger
 * whether the logged lines account for the difference. The ledger adds up the logged rises, notes
 * purchases and then empties its log, so a line can explain only one interval.
 */
#include "game/monkey/CoinLedgerCheck.h"

#include <cstdlib>

#include "game/monkey/CoinFloorCheck.h"

namespace tumble {

namespace {
constexpr std::string_view kCoinGain = "coin gain ";
constexpr std::string_view kCoinGrant = "coin grant ";
constexpr std::string_view kFirstLaunch = "first launch: the balance starts at ";
}  // namespace

std::optional<std::string> LoggedCoinLedger::unexplained(int before, int after) {
  int64_t rises = 0;
  int purchases = 0;
  std::string said;
  for (const std::string& line : log_.lines()) {
    bool gain = line.starts_with(kCoinGain), grant = line.starts_with(kCoinGrant), first = line.starts_with(kFirstLaunch);
    if (!gain && !grant && !first) continue;
    std::string_view prefix = gain ? kCoinGain : grant ? kCoinGrant : kFirstLaunch;
    int64_t n = std::strtoll(line.c_str() + prefix.size(), nullptr, 10);
    // The line names a balance, not a rise: with 20 before and 50 logged, the rise is 30.
    if (first) n -= before;  // the starting balance is stored as it is
    if (gain && n == 0)
      ++purchases;
    else
      rises += n;
    said += (said.empty() ? "" : "; ") + line;
  }
  log_.clear();
  int64_t change = static_cast<int64_t>(after) - before;
  // A purchase logs no price, so with one, any change below the rises passes: a gain of 30 plus a
  // purchase explains -70 or +10, but not +40.
  bool explained = change == rises || (purchases > 0 && change < rises);
  if (change == 0 || explained) return std::nullopt;
  return said.empty() ? std::string("nothing about coins") : said;
}

CoinLedgerCheck::CoinLedgerCheck(std::unique_ptr<CoinLedger> ledger)
    : ledger_(std::move(ledger)), last_(storedCoinBalance()) {}

void CoinLedgerCheck::inspect(std::vector<MonkeyFault>& faults) {
  int now = storedCoinBalance();
  if (std::optional<std::string> why = ledger_->unexplained(last_, now)) {
    std::string change = now > last_ ? "+" : "";
    change += std::to_string(static_cast<int64_t>(now) - last_);
    faults.push_back({name(), "unlogged:" + change,
                      "the coin balance went from " + std::to_string(last_) + " to " + std::to_string(now) + " (" +
                          change + ") with no grant or purchase logged for it (the log said: " + *why + ")"});
  }
  // Moves on even after a fault, so one jump is reported once.
  last_ = now;
}

}  // namespace tumble
