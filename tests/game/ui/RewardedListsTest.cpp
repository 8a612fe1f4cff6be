// The item lists and the restart behind a rewarded video: nothing until the video is watched, then
// the coins straight into the store (100000 with a list, 30000 with the restart) and the list or
// the new run; a skipped video gives nothing.
#include <gtest/gtest.h>

#include <functional>

#include "ShopWorld.h"
#include "engine/platform/DesktopHost.h"
#include "game/host/Constant.h"
#include "game/ui/ItemChangeNameManager.h"
#include "tests/game/StoreBuildHost.h"

namespace tumble::test {
namespace {

struct RewardedListsTest : ::testing::Test {
  DesktopHost* host = nullptr;
  ShopWorld w{[this] { host = &installStoreBuildHost(2); }};
  int coinEvents = 0;

  void SetUp() override {
    // The scene's own host bridge speaks to the store build's host.
    Constant::instance()->isTest = false;
    w.data().OnCoinChange.add([this](int) { ++coinEvents; });
    w.coins(5000);
    w.frames(1);
  }
  int coins() { return w.prefs().getInt("Coin", 0); }
  /// Plays the video out (two real seconds) or skips it.
  void video(bool watch) {
    w.frames(1);
    ASSERT_TRUE(host->videoPlaying());
    if (watch) {
      w.frames(2 * 60 + 10);
    } else {
      host->skipVideo();
      w.frames(1);
    }
    EXPECT_FALSE(host->videoPlaying());
  }
};

TEST_F(RewardedListsTest, AListBehindAVideoOpensAndPaysOnlyOnceTheVideoIsWatched) {
  struct Case {
    const char* what;
    void (IngameShopUI::*open)();
    E_ChangeName name;
    SHOP_TYPE type;
  };
  const Case cases[] = {
      {"dolls", &IngameShopUI::selectDollss, E_ChangeName::selectDolls, SHOP_TYPE::DOLL},
      {"vehicles", &IngameShopUI::selectVehicless, E_ChangeName::selectVehicles, SHOP_TYPE::VEHICLE},
      {"kits", &IngameShopUI::selectKitss, E_ChangeName::selectKits, SHOP_TYPE::KIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemChangeNameManager::Instance()->changeName = E_ChangeName::nextPose;
    int before = coins();
    (w.shop().*c.open)();
    EXPECT_FALSE(w.dialogOpen()) << "nothing before the video";
    video(false);
    EXPECT_FALSE(w.dialogOpen()) << "a skipped video opens nothing";
    EXPECT_EQ(coins(), before) << "and pays nothing";
    EXPECT_EQ(ItemChangeNameManager::Instance()->changeName, E_ChangeName::nextPose);

    (w.shop().*c.open)();
    video(true);
    EXPECT_TRUE(w.dialogOpen());
    EXPECT_EQ(w.shop().t, c.type) << "the list of its kind";
    EXPECT_EQ(ItemChangeNameManager::Instance()->changeName, c.name);
    EXPECT_EQ(coins(), before + 100000);
    w.shop().hide();
  }
  EXPECT_EQ(coinEvents, 0) << "the grant goes straight into the store, past the coin event";
}

TEST_F(RewardedListsTest, TheRestartBehindAVideoStartsANewRunAndThenPays) {
  GameController& gc = w.gc();
  gc.startSimulate(0.8f);
  w.frames(30);
  ASSERT_EQ(gc.State(), GAMESTATE::SIMULATING);
  Ref<Doll> firstDoll = gc.currentDoll;
  int before = coins();
  gc.ClickResetSimulates();
  video(false);
  EXPECT_EQ(gc.State(), GAMESTATE::SIMULATING) << "a skipped video leaves the run going";
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(firstDoll);

  gc.startCountEndGame();
  ASSERT_TRUE(gc.counting);
  gc.ClickResetSimulates();
  video(true);
  EXPECT_EQ(gc.State(), GAMESTATE::PREGAME_READY) << "a new run";
  EXPECT_FALSE(gc.counting) << "the count of the old run is stopped";
  EXPECT_FALSE(firstDoll) << "with a new doll";
  EXPECT_TRUE(gc.currentDoll);
  EXPECT_EQ(coins(), before + 30000);
  EXPECT_EQ(coinEvents, 0);
}

}  // namespace
}  // namespace tumble::test
