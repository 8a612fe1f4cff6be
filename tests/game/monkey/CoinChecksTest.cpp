// The coin checks against the player data's own ways of changing the balance: what goes through
// `Coin` (a payment, a purchase), the direct grants of gifts and videos (also one held at the
// largest balance) and the first launch's starting balance are logged and pass; a balance written
// to the store behind the player data's back is a fault with its amount; a balance below 0 is one.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/PlayerPersistentData.h"
#include "game/monkey/CoinFloorCheck.h"
#include "game/monkey/CoinLedgerCheck.h"

namespace tumble::test {
namespace {

struct CoinChange {
  const char* what;
  std::function<void(PlayerPersistentData&)> change;
  bool logged;
};

TEST(CoinLedgerCheck, PassesTheChangesTheLogTellsOfAndNamesTheOthers) {
  const CoinChange changes[] = {
      {"the first launch's starting balance", [](PlayerPersistentData&) { PlayerPersistentData::settleFirstLaunchBalance(); }, true},
      {"a run's coins through Coin", [](PlayerPersistentData& d) { d.Coin(d.Coin() + 75); }, true},
      {"a purchase", [](PlayerPersistentData& d) { EXPECT_TRUE(d.checkBuy(250)); }, true},
      {"a purchase and a payment in one frame", [](PlayerPersistentData& d) {
         EXPECT_TRUE(d.checkBuy(100));
         d.Coin(d.Coin() + 40);
       }, true},
      {"a gift's direct grant", [](PlayerPersistentData&) { PlayerPersistentData::grantCoins(500); }, true},
      {"a balance written behind the player data's back", [](PlayerPersistentData& d) {
         Prefs::shared().setInt("Coin", d.Coin() + 500);
       }, false},
      {"a grant held at the largest balance", [](PlayerPersistentData& d) {
         d.Coin(std::numeric_limits<int>::max() - 100);
         PlayerPersistentData::grantCoins(10000);
       }, true},
      {"nothing", [](PlayerPersistentData&) {}, true},
  };
  Engine engine;
  auto& data = SceneObject::create("Data").addComponent<PlayerPersistentData>();
  CoinLedgerCheck check(std::make_unique<LoggedCoinLedger>());
  for (const CoinChange& c : changes) {
    SCOPED_TRACE(c.what);
    c.change(data);
    std::vector<MonkeyFault> faults;
    check.inspect(faults);
    if (c.logged) {
      EXPECT_TRUE(faults.empty()) << faults.front().what;
    } else {
      ASSERT_EQ(faults.size(), 1u);
      EXPECT_EQ(faults[0].key, "unlogged:+500");
      EXPECT_NE(faults[0].what.find("no grant or purchase logged"), std::string::npos) << faults[0].what;
    }
  }
}

TEST(CoinFloorCheck, ABalanceBelowZeroIsAFault) {
  Engine engine;
  CoinFloorCheck check;
  std::vector<MonkeyFault> faults;
  Prefs::shared().setInt("Coin", 0);
  check.inspect(faults);
  EXPECT_TRUE(faults.empty());
  Prefs::shared().setInt("Coin", -5);
  check.inspect(faults);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].what.find("-5, below 0"), std::string::npos) << faults[0].what;
}

}  // namespace
}  // namespace tumble::test
