// The daily login reward: the day offered by the stored record and the local date, collecting,
// the ten-times option (paid once its first video is watched), and what a damaged record or a clock set back does.
#include "game/ui/DailyRewardUI.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UISprite.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/host/GOAD.h"
#include "game/host/RewardNode.h"
#include "game/ui/LoginItem.h"

namespace tumble::test {
namespace {

// Indexed by day from 0. The six amounts all differ, so a payment tells which day it came from.
const std::vector<int> kRewards = {100, 200, 300, 400, 500, 600};

/// The menu's daily reward on `date`, with what is stored under "DailyReward" (nothing when
/// empty). `videoSeconds` above 0 makes the host a store build's, with videos that take time.
struct DailyWorld {
  // Sets up everything the reward reads before its component exists: the stored record, the date,
  // the host and the player data. The last step runs one frame, after which the panel is either
  // open or not, so tests can check the result straight after construction.
  explicit DailyWorld(LocalDate date, const std::string& stored = "", double videoSeconds = 0) {
    log::setStderr(false);
    engine.service<Renderer>().sprites().setFolder(TUMBLE_SOURCE_DIR "/content/sprites");
    Prefs::shared().deleteAll();
    // An empty argument leaves the key out altogether, which is a first start and not an
    // unreadable record.
    if (!stored.empty()) Prefs::shared().setString("DailyReward", stored);
    SystemInfo::shared().overrideDate(date);
    DesktopHostOptions options;
    // The host option and Constant's isTest below come from the same value and are always
    // opposite, so the host and the game agree on whether videos take time.
    options.noTestMode = videoSeconds > 0;
    options.videoSeconds = videoSeconds;
    host = static_cast<DesktopHost*>(&HostActivity::install(std::make_unique<DesktopHost>(options)));
    SceneObject::create("RewardNode").addComponent<RewardNode>();
    SceneObject::create("Constant").addComponent<Constant>().isTest = videoSeconds <= 0;
    SceneObject::create("GOAD").addComponent<GOAD>();
    data = &SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    Prefs::shared().deleteKey("Coin");  // the player data settles a first launch's balance: start with none
    // Any value other than 0 would do: a new day resets it to 0, and a 4 still found later means
    // no new day was seen.
    Prefs::shared().setInt("RewardedLevelPlayToday", 4);

    panel = &SceneObject::create("LoginRewardPanel");
    // Starts hidden, so that open() being true means the reward itself showed the panel.
    panel->setActive(false);
    SceneObject& daily = SceneObject::create("DailyReward");
    ui = &daily.addComponent<DailyRewardUI>();
    ui->loginRewardPanel = panel;
    ui->listReward = kRewards;
    for (int d = 0; d < 6; ++d) {
      SceneObject& o = SceneObject::create("Day" + std::to_string(d), &panel->transform());
      o.addComponent<UICollider>();
      LoginItem& item = o.addComponent<LoginItem>();
      item.lbDay = &SceneObject::create("Day", &o.transform()).addComponent<Label>();
      item.lbCoin = &SceneObject::create("Coin", &o.transform()).addComponent<Label>();
      item.sprName = &o.addComponent<UISprite>();
      item.menu = ui;
      ui->listLoginItem.push_back(&item);
      items.push_back(&item);
    }
    // Gives the new components their first frame, in which the reward decides whether to open.
    engine.runFrames(1);
  }
  ~DailyWorld() { log::setStderr(true); }

  bool open() const { return panel->activeSelf(); }
  // Reads the collider, which governs taps only; a test calling ClickItem or CollectReward
  // directly is not held back by it.
  bool tappable(int d) const { return items[d]->getComponent<UICollider>()->enabled(); }
  std::string record() const { return Prefs::shared().getString("DailyReward", "<none>"); }
  bool coinsStored() const { return Prefs::shared().hasKey("Coin"); }
  // The fallback of -1 cannot be taken for a balance of zero.
  int coins() const { return Prefs::shared().getInt("Coin", -1); }

  Engine engine;
  DesktopHost* host = nullptr;
  PlayerPersistentData* data = nullptr;
  SceneObject* panel = nullptr;
  DailyRewardUI* ui = nullptr;
  std::vector<LoginItem*> items;
};

TEST(DailyRewardTest, TheFirstStartOffersTheFirstDayAndOnlyItsItemTakesATap) {
  DailyWorld w({2027, 1, 5});
  ASSERT_TRUE(w.open());
  EXPECT_EQ(w.ui->checkOrder, 0);
  EXPECT_EQ(w.ui->checkCoin, 100);
  EXPECT_EQ(w.items[0]->lbDay->text(), selectedLangpack().text("today"));
  EXPECT_EQ(w.items[0]->lbCoin->text(), "+100");
  EXPECT_EQ(w.items[0]->sprName->spriteName(), "btn_honfg");
  EXPECT_EQ(w.items[3]->lbCoin->text(), "+400");
  EXPECT_EQ(w.items[3]->sprName->spriteName(), "btn_xam");
  // Index 3 is shown as day 4, since labels count from 1 while checkOrder counts from 0.
  EXPECT_NE(w.items[3]->lbDay->text().find('4'), std::string::npos) << w.items[3]->lbDay->text();
  EXPECT_TRUE(w.tappable(0));
  for (int d = 1; d < 6; ++d) EXPECT_FALSE(w.tappable(d)) << d;
  EXPECT_EQ(Prefs::shared().getInt("RewardedLevelPlayToday", -1), 0) << "a new day resets it";
}

TEST(DailyRewardTest, TheDayOnOfferFollowsTheLastOneCollectedWhateverTheGap) {
  struct Case {
    const char* stored;
    LocalDate today;
    int offered;  // -1: no panel
  };
  // A record is year:month:day:index of the last day collected. The offer is the next index,
  // wrapping after the sixth: 2 gives 3 and 5 gives 0. A gap of almost a year still continues from
  // 3 to 4, a record dated today or later offers nothing, and leading zeros are accepted.
  const Case cases[] = {
      {"2027:1:4:2", {2027, 1, 5}, 3},   {"2027:1:4:5", {2027, 1, 5}, 0},  {"2026:12:31:1", {2027, 1, 1}, 2},
      {"2026:3:7:3", {2027, 2, 20}, 4},  {"2027:1:5:2", {2027, 1, 5}, -1}, {"2027:1:6:2", {2027, 1, 5}, -1},
      {"2027:01:04:0", {2027, 1, 5}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    DailyWorld w(c.today, c.stored);
    EXPECT_EQ(w.open(), c.offered >= 0);
    if (c.offered >= 0) {
      EXPECT_EQ(w.ui->checkOrder, c.offered);
      EXPECT_EQ(w.ui->checkCoin, kRewards[c.offered]);
      EXPECT_TRUE(w.tappable(c.offered));
    } else {
      EXPECT_EQ(Prefs::shared().getInt("RewardedLevelPlayToday", -1), 4) << "no new day";
    }
  }
}

TEST(DailyRewardTest, CollectingWithNoCoinsStoredPaysOnTopOfTheStartingBalanceAndRecordsTheDay) {
  DailyWorld w({2027, 1, 5}, "2027:1:4:2");
  int events = 0;
  w.data->OnCoinChange.add([&](int) { ++events; });
  ASSERT_FALSE(w.coinsStored());
  w.items[3]->ClickItem();
  // With no balance stored, the payment starts from 20000 and adds the fourth day's 400, rather
  // than storing 400 alone.
  EXPECT_EQ(w.coins(), 20000 + 400);
  EXPECT_EQ(w.record(), "2027:1:5:3");
  EXPECT_FALSE(w.open());
  EXPECT_EQ(events, 0) << "paid straight into the store";
}

TEST(DailyRewardTest, ADayAlreadyCollectedIsShownButPaysNothingMore) {
  DailyWorld w({2027, 1, 5}, "2027:1:5:3");
  Prefs::shared().setInt("Coin", 50);
  EXPECT_FALSE(w.open()) << "no new day";
  // Opening by hand works without a new day, but shows the day already collected with all items
  // closed to taps.
  w.ui->OpenGift();
  ASSERT_TRUE(w.open());
  EXPECT_EQ(w.ui->checkOrder, 3) << "the day collected today";
  for (int d = 0; d < 6; ++d) EXPECT_FALSE(w.tappable(d)) << d;
  // Both ways of collecting are called directly, so the refusal must come from the record and not
  // from the disabled items.
  w.ui->CollectReward();
  w.ui->CollectX2Reward();
  w.engine.runFrames(2);
  EXPECT_EQ(w.coins(), 50);
  EXPECT_EQ(w.record(), "2027:1:5:3");
  w.ui->HideDailyPanel();
  EXPECT_FALSE(w.open());
}

TEST(DailyRewardTest, AClockSetBackBeforeTheRecordOffersNothingUntilThatDayHasPassed) {
  DailyWorld w({2027, 1, 5}, "2027:1:9:1");
  EXPECT_FALSE(w.open());
  w.ui->OpenGift();
  w.ui->CollectReward();
  // Checks that the key is still absent, so not even the starting balance was written by the
  // refused collection.
  EXPECT_FALSE(w.coinsStored());
  EXPECT_EQ(w.record(), "2027:1:9:1");
}

TEST(DailyRewardTest, AnUnreadableRecordCountsAsNoneWithOneLogLine) {
  // Among the damaged forms are a letter in place of a number, too few and too many fields,
  // separators with nothing between them and a year too large for an int.
  for (const char* stored : {"2027:1:x:2", "2027:1:4", "", "2027:1:4:2:9", "::::", "99999999999:1:1:1"}) {
    SCOPED_TRACE(stored);
    LogCapture log;
    DailyWorld w({2027, 1, 5});
    // Written after the world is built on a sound state, so OpenGift is the call that has to read
    // the record afresh and cope with it.
    Prefs::shared().setString("DailyReward", stored);
    w.ui->OpenGift();
    EXPECT_TRUE(w.open());
    EXPECT_EQ(w.ui->checkOrder, 0);
    EXPECT_TRUE(log.contains("is unreadable")) << "the stored text is named";
    w.items[0]->ClickItem();
    EXPECT_EQ(w.record(), "2027:1:5:0") << "collecting writes a sound record";
  }
}

TEST(DailyRewardTest, TheVideoOptionPaysTenTimesAndThePanelClosesOnceBothVideosAreWatched) {
  DailyWorld w({2027, 1, 5}, "2027:1:4:1");
  Prefs::shared().setInt("Coin", 70);
  LogCapture log;
  // Videos take no time in this world, so both finish within the call and the results can be
  // checked without running frames.
  w.ui->CollectX2Reward();
  EXPECT_EQ(w.coins(), 3070) << "70 and ten times the third day's 300";
  EXPECT_EQ(w.record(), "2027:1:5:2");
  EXPECT_FALSE(w.open());
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "openVideo"), 2) << "two videos";
}

TEST(DailyRewardTest, TheFirstVideoWatchedWholePaysAndRecordsTheDayWhateverBecomesOfTheSecond) {
  DailyWorld w({2027, 1, 5}, "2027:1:4:1", 1.0);
  Prefs::shared().setInt("Coin", 70);
  w.ui->CollectX2Reward();
  // Too few frames for the one-second video to end. The 60 that follow carry it past its end,
  // while the second is still running.
  w.engine.runFrames(30);
  EXPECT_EQ(w.coins(), 70) << "nothing while the first video plays";
  w.engine.runFrames(60);  // the first video, watched to its end
  ASSERT_TRUE(w.host->videoPlaying()) << "the second video plays";
  EXPECT_EQ(w.coins(), 3070) << "paid the moment the first was watched";
  EXPECT_EQ(w.record(), "2027:1:5:2") << "and the day recorded with it";
  EXPECT_FALSE(w.tappable(2)) << "today's item is collected";
  // Skipping the second video costs no coins, as the payment is already made; it only keeps the
  // panel from closing.
  w.host->skipVideo();
  w.engine.runFrames(90);
  EXPECT_TRUE(w.open()) << "the panel stays until the second video is watched";

  // The day is paid: neither option pays it again.
  w.ui->CollectX2Reward();
  // Run long enough for a video to play to its end, so a second payment that came with a delay
  // would show up in the balance below.
  w.engine.runFrames(200);
  w.ui->CollectReward();
  w.items[2]->ClickItem();
  EXPECT_EQ(w.coins(), 3070);
  EXPECT_EQ(w.record(), "2027:1:5:2");
  // Reopening rebuilds the items from the stored record, so the day must stay closed there too and
  // not just in the items' earlier state.
  w.ui->HideDailyPanel();
  w.ui->OpenGift();
  EXPECT_FALSE(w.tappable(2));
}

TEST(DailyRewardTest, AFirstVideoSkippedPaysNothingAndLeavesTheDayOpen) {
  DailyWorld w({2027, 1, 5}, "2027:1:4:1", 1.0);
  Prefs::shared().setInt("Coin", 70);
  w.ui->CollectX2Reward();
  w.engine.runFrames(20);
  ASSERT_TRUE(w.host->videoPlaying());
  // Skipped before its end, the first video counts as not watched, so neither the coins nor the
  // record may change.
  w.host->skipVideo();
  w.engine.runFrames(90);
  EXPECT_EQ(w.coins(), 70);
  EXPECT_EQ(w.record(), "2027:1:4:1");
  EXPECT_TRUE(w.open());
  EXPECT_TRUE(w.tappable(2)) << "the day can still be collected";
  w.items[2]->ClickItem();
  // The plain collection pays the third day's 300 once on top of 70; the abandoned video leaves no
  // tenfold amount behind.
  EXPECT_EQ(w.coins(), 370);
  EXPECT_EQ(w.record(), "2027:1:5:2");
}

}  // namespace
}  // namespace tumble::test
