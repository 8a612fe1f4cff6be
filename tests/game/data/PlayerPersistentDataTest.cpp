/*
 * Checks how player progress is kept in the preferences store: owned items, best scores, coins,
 * switches and single flags. The fixture builds an Engine and one PlayerPersistentData component
 * for each test, and the tests then work from both ends. They write through the accessors and look
 * at the raw key, or plant a raw value and read it back through the accessors. Lists are stored as
 * text joined by '-', with ':' between a level and its score, so many cases deal with text that
 * does not split cleanly. Apart from the starting balance, the tests count on an empty store.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/PrefKeys.h"

namespace tumble::test {
namespace {

using Strings = std::vector<std::string>;

struct PlayerPersistentDataTest : ::testing::Test {
  Engine engine;
  Prefs& prefs = Prefs::shared();  // in memory: never opened
  // Points at the component SetUp adds to its scene object. The fixture only borrows it and must
  // not delete it.
  PlayerPersistentData* data = nullptr;
  void SetUp() override {
    // Many cases feed in bad values that get logged. The switch is not part of the fixture, so
    // TearDown has to turn it back on for the tests that follow.
    log::setStderr(false);
    data = &SceneObject::create("PlayerData").addComponent<PlayerPersistentData>();
  }
  void TearDown() override { log::setStderr(true); }
  // The marker lets a test tell a missing key from one that holds an empty string.
  std::string stored(const char* key) { return prefs.getString(key, "<absent>"); }
};

TEST_F(PlayerPersistentDataTest, FirstLaunchDefaults) {
  EXPECT_EQ(PlayerPersistentData::instance(), data);
  EXPECT_EQ(data->Coin(), 20000) << "a new player starts with the coins the counter shows";
  EXPECT_EQ(data->listShopItemOwned(), (Strings{"LEVEL0", "DOLL0"}));
  EXPECT_EQ(data->BestScore(), (Strings{" 0:0"}));
  EXPECT_EQ(data->DailyReward(), "2017:12:20:-1");
  EXPECT_TRUE(data->Sound());
  EXPECT_TRUE(data->Slow());
  // This count has to come before the ownership checks below, because finding an item owned writes
  // a flag and would make the size 2.
  EXPECT_EQ(prefs.size(), 1u) << "only the starting balance is stored; reading defaults stores nothing";

  EXPECT_TRUE(data->hasShopItem("DOLL0", 0));
  EXPECT_EQ(prefs.getInt("DOLL0", 0), 1) << "an item found owned leaves its flag";
  EXPECT_FALSE(data->hasShopItem("DOLL1", 1));
  EXPECT_FALSE(prefs.hasKey("DOLL1"));
}

TEST_F(PlayerPersistentDataTest, SwitchesStoreOneOrZero) {
  data->Sound(false);
  data->Slow(false);
  // The fallback of -1 is neither stored value, so a switch that was never written fails here
  // instead of passing as off.
  EXPECT_EQ(prefs.getInt("Sound", -1), 0);
  EXPECT_EQ(prefs.getInt("Slow", -1), 0);
  EXPECT_FALSE(data->Sound());
  data->Sound(true);
  EXPECT_EQ(prefs.getInt("Sound", -1), 1);
  prefs.setInt("Slow", 2);  // only 1 means on
  EXPECT_FALSE(data->Slow());
  data->DailyReward("2024:3:1:4");
  EXPECT_EQ(stored("DailyReward"), "2024:3:1:4");
}

TEST_F(PlayerPersistentDataTest, OwnedListDropsRepeatsAndUnlockAppends) {
  // Nothing is stored under the list key yet, so the unlock writes out the two default items first
  // and then adds the new one. Storing only VEHICLE0 would take LEVEL0 and DOLL0 away from the
  // player.
  data->unlockItem("VEHICLE0");
  EXPECT_EQ(stored("ShopItemOwned"), "LEVEL0-DOLL0-VEHICLE0");

  prefs.setString("ShopItemOwned", "DOLL0-DOLL0-DOLL1");
  EXPECT_EQ(data->listShopItemOwned(), (Strings{"DOLL0", "DOLL1"}));
  // The unlock appends to the list as read, not to the raw text, so the second DOLL0 planted above
  // is gone from what is written back.
  data->unlockItem("KIT0");
  EXPECT_EQ(stored("ShopItemOwned"), "DOLL0-DOLL1-KIT0");
  data->unlockItem("KIT0");  // not tested on the way in; dropped on the next read
  EXPECT_EQ(stored("ShopItemOwned"), "DOLL0-DOLL1-KIT0-KIT0");
  EXPECT_EQ(data->listShopItemOwned(), (Strings{"DOLL0", "DOLL1", "KIT0"}));

  // An empty text is not the same as a missing key: it splits into one empty entry, and the
  // default items do not come back.
  prefs.setString("ShopItemOwned", "");
  EXPECT_EQ(data->listShopItemOwned(), (Strings{""}));
}

// The list of 100,000 keys made the menu hang: each read compared every key with every key before it.
TEST_F(PlayerPersistentDataTest, AListOfAHundredThousandKeysReadsInOrderWithRepeatsDropped) {
  std::string text = "LEVEL0-DOLL0";
  // The numbers run from 0 to 59999 and then start again from 0 to 39999, so 40,000 entries are
  // repeats. With LEVEL0 and DOLL0 in front, 60,002 keys remain.
  for (int i = 0; i < 100000; ++i) text += "-PROP" + std::to_string(i % 60000);
  prefs.setString("ShopItemOwned", text);
  Strings owned = data->listShopItemOwned();
  ASSERT_EQ(owned.size(), 60002u);
  EXPECT_EQ(owned[2], "PROP0");
  // The text itself ends in PROP39999. The last key read is PROP59999 because a repeat keeps the
  // place of its first appearance.
  EXPECT_EQ(owned.back(), "PROP59999");
  EXPECT_TRUE(data->hasShopItem("PROP59999", 59999));
  EXPECT_FALSE(data->hasShopItem("PROP60000", 60000));
}

TEST_F(PlayerPersistentDataTest, ADamagedOwnedListLosesNothingAndStillAnswers) {
  // Splitting gives DOLL0, an empty piece, garbage, VEHICLE2 and another empty piece after the
  // last '-'. The second empty piece is a repeat of the first and is dropped, which is why the
  // rewritten text further down has no doubled '-' before KIT1.
  prefs.setString("ShopItemOwned", "DOLL0--garbage-VEHICLE2-");
  EXPECT_EQ(data->listShopItemOwned(), (Strings{"DOLL0", "", "garbage", "VEHICLE2"}));
  EXPECT_TRUE(data->hasShopItem("VEHICLE2", 2));
  EXPECT_FALSE(data->hasShopItem("DOLL3", 3));
  data->unlockItem("KIT1");
  EXPECT_EQ(stored("ShopItemOwned"), "DOLL0--garbage-VEHICLE2-KIT1");

  // A value of another type under the key reads as the default and is replaced on the next unlock.
  prefs.setInt("ShopItemOwned", 5);
  EXPECT_EQ(data->listShopItemOwned(), (Strings{"LEVEL0", "DOLL0"}));
  data->unlockItem("PROP4");
  EXPECT_EQ(stored("ShopItemOwned"), "LEVEL0-DOLL0-PROP4");
}

TEST_F(PlayerPersistentDataTest, AKeyHoldingTheSeparatorIsRefusedRatherThanSplitIntoOtherKeys) {
  // The capture has to exist before the unlock, or the message about the refused key would be
  // missed.
  LogCapture log;
  data->unlockItem("VEHICLE-1");
  // Written into the list, this key would come back as the two entries VEHICLE and 1. The refusal
  // happens before any write, so not even the default items are stored.
  EXPECT_FALSE(prefs.hasKey("ShopItemOwned"));
  EXPECT_TRUE(log.contains("VEHICLE-1"));
}

TEST_F(PlayerPersistentDataTest, OwnershipRules) {
  // Entry -1 counts as owned although no list names it. Its flag is a key of its own, so the '-'
  // that unlockItem refuses does no harm here.
  EXPECT_TRUE(data->hasShopItem("VEHICLE-1", -1)) << "the empty first entry of the lists";
  EXPECT_EQ(prefs.getInt("VEHICLE-1", 0), 1);

  // The video flag's key is the word Level followed by the whole item key, hence the doubled
  // LevelLEVEL3.
  prefs.setInt("LevelLEVEL3", 1);  // unlocked by a video at the level select
  EXPECT_TRUE(data->hasShopItem("LEVEL3", 3));
  EXPECT_FALSE(prefs.hasKey("LEVEL3")) << "the video flag answers before anything is stored";

  prefs.setInt("PROP2", 1);  // a video reward's flag
  EXPECT_TRUE(data->hasShopItem("PROP2", 2));

  data->unlockItem("KIT1");
  EXPECT_TRUE(data->hasShopItem("KIT1", 1));
  // The check above found KIT1 owned, so its own flag is stored by now. Taking the key out of the
  // list therefore does not take the item away.
  prefs.setString("ShopItemOwned", "LEVEL0");
  EXPECT_TRUE(data->hasShopItem("KIT1", 1)) << "the flag outlives the list";
}

TEST_F(PlayerPersistentDataTest, UnlockAllOwnsEverythingTestedForGood) {
  data->UnlockAll = true;
  // Asking is what makes the ownership last: each call stores the item's flag while the switch is
  // on. The second loop passes only because this one asked for the same keys.
  for (const char* key : {"DOLL5", "VEHICLE7", "LEVEL9"}) EXPECT_TRUE(data->hasShopItem(key, 5)) << key;
  data->UnlockAll = false;
  for (const char* key : {"DOLL5", "VEHICLE7", "LEVEL9"}) EXPECT_TRUE(data->hasShopItem(key, 5)) << key;
  EXPECT_FALSE(data->hasShopItem("DOLL6", 6)) << "only the items tested while it was on";
}

// The steps share one store and build on each other, so their order matters.
TEST_F(PlayerPersistentDataTest, BestScoresFollowTheStoredList) {
  struct Step {
    int level;
    int64_t score;
    bool newBest;
    // The whole stored text expected after the step, including entries the step must leave alone.
    const char* list;
  };
  // A level without an entry takes even a score of 0 as a new best, while an equal score later is
  // none. A better score replaces the entry in place, and a new level goes to the end. Level 0
  // starts as " 0:0" with a leading space, which is still read as level 0 and disappears when 1520
  // is written.
  for (const Step& s : {Step{0, 0, false, " 0:0"}, Step{3, 0, true, " 0:0-3:0"}, Step{3, 0, false, " 0:0-3:0"},
                        Step{3, 10, true, " 0:0-3:10"}, Step{3, 9, false, " 0:0-3:10"},
                        Step{0, 1520, true, "0:1520-3:10"}, Step{11, 7, true, "0:1520-3:10-11:7"}}) {
    EXPECT_EQ(data->setBestScore(s.level, s.score), s.newBest) << "level " << s.level << " score " << s.score;
    // The first step sets no new best and may leave the key absent, so the fallback here is the
    // same text as the default list.
    EXPECT_EQ(prefs.getString("BestScore", " 0:0"), s.list);
  }
  EXPECT_EQ(data->getBestScore(3), 10);
  EXPECT_EQ(data->getBestScore(0), 1520);
  EXPECT_EQ(data->getBestScore(7), 0);
  EXPECT_EQ(data->BestScore(), (Strings{"0:1520", "3:10", "11:7"}));
}

TEST_F(PlayerPersistentDataTest, ScoresBeyond32BitsAreStoredAtTheLargestValueTheListIsReadIn) {
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  // The score is cut to 2147483647 before it is stored, so the list never holds a number it cannot
  // read back.
  EXPECT_TRUE(data->setBestScore(3, 5'000'000'000LL));
  EXPECT_EQ(stored("BestScore"), " 0:0-3:2147483647");
  EXPECT_EQ(data->getBestScore(3), kMax);
  // 6,000,000,000 is cut to the same 2147483647, which makes it a tie, and a tie is no new best.
  EXPECT_FALSE(data->setBestScore(3, 6'000'000'000LL)) << "nothing beats the largest storable score";

  // A larger number written by something else reads as the largest value and is not overwritten.
  prefs.setString("BestScore", " 0:0-4:5000000000");
  EXPECT_EQ(data->getBestScore(4), kMax);
  EXPECT_FALSE(data->setBestScore(4, 100));
  EXPECT_EQ(stored("BestScore"), " 0:0-4:5000000000");
}

TEST_F(PlayerPersistentDataTest, ADamagedBestScoreListNeverFailsAndKeepsWhatItHolds) {
  // One damaged list with the value read from it, the score offered, and the exact text expected
  // afterwards.
  struct Case {
    const char* storedList;
    int level;
    int before;  // getBestScore before the new score
    int64_t score;
    bool newBest;
    const char* after;
  };
  // An entry with no readable level stays as it is and the new score is appended, so "garbage"
  // becomes "garbage-0:5". An entry with a level but no readable score reads as 0; "3" alone even
  // takes a 0 as new best. The empty list splits into one empty entry, hence the '-' at the start
  // of "-2:7". Only the entry being replaced is rewritten, which is how "2:40:extra" loses its
  // third part.
  for (const Case& c : {
           Case{"garbage", 0, 0, 5, true, "garbage-0:5"},
           Case{" 0:0-3:abc-5:20", 3, 0, 1, true, " 0:0-3:1-5:20"},
           Case{" 0:0-3:abc-5:20", 5, 20, 1, false, " 0:0-3:abc-5:20"},
           Case{"3", 3, 0, 0, true, "3:0"},
           Case{"3:", 3, 0, 8, true, "3:8"},
           Case{"", 2, 0, 7, true, "-2:7"},
           Case{"x:9-2:4", 2, 4, 6, true, "x:9-2:6"},
           Case{"2:40:extra", 2, 40, 50, true, "2:50"},
           // A stored negative score: its '-' is no separator, or a new best grew into "0:4087-5".
           Case{"0:-5", 0, -5, 4087, true, "0:4087"},
           Case{" 0:0-3:-7-5:10", 3, -7, 2, true, " 0:0-3:2-5:10"},
           Case{" 0:0-3:-7-5:10", 5, 10, 2, false, " 0:0-3:-7-5:10"},
       }) {
    // The list is planted anew for each case, so no case sees what an earlier one wrote.
    prefs.setString("BestScore", c.storedList);
    EXPECT_EQ(data->getBestScore(c.level), c.before) << c.storedList;
    EXPECT_EQ(data->setBestScore(c.level, c.score), c.newBest) << c.storedList;
    EXPECT_EQ(stored("BestScore"), c.after) << c.storedList;
    // Whether or not the score was a new best, the level must end with the larger of the two
    // values. The type is spelled out because an int is compared with an int64_t.
    EXPECT_EQ(data->getBestScore(c.level), std::max<int64_t>(c.before, c.score)) << c.storedList;
  }
}

TEST_F(PlayerPersistentDataTest, ScoresThatWouldBreakTheListAreKeptInItsRange) {
  // Level 4 has no entry yet, so the score raised to 0 still counts as a new best and gets one.
  EXPECT_TRUE(data->setBestScore(4, -20));
  EXPECT_EQ(stored("BestScore"), " 0:0-4:0") << "a '-' in a score would split its entry";
  // A negative level is refused outright instead of being moved into range, since its '-' would
  // break the entry and level 0 has a score of its own.
  EXPECT_FALSE(data->setBestScore(-1, 500));
  EXPECT_EQ(stored("BestScore"), " 0:0-4:0");
}

TEST_F(PlayerPersistentDataTest, CoinBalance) {
  std::vector<int> raised;
  data->OnCoinChange.add([&](int balance) { raised.push_back(balance); });

  prefs.setInt("Coin", -5);
  EXPECT_EQ(data->Coin(), 0);
  EXPECT_EQ(prefs.getInt("Coin", -99), 0) << "a negative balance is corrected on reading";

  prefs.setInt("Coin", 77);  // written elsewhere, straight into the store
  EXPECT_EQ(data->Coin(), 77);
  // Neither correcting a negative balance on reading nor noticing a value written elsewhere tells
  // the listeners; only setting the property does.
  EXPECT_TRUE(raised.empty());

  data->Coin(-3);  // stored as given; the next read corrects it
  EXPECT_EQ(prefs.getInt("Coin", 0), -3);
  EXPECT_EQ(data->Coin(), 0);

  data->Coin(250);
  // A price equal to the balance can be paid and leaves exactly 0.
  EXPECT_TRUE(data->checkBuy(250));
  EXPECT_EQ(data->Coin(), 0);
  EXPECT_FALSE(data->checkBuy(1));
  EXPECT_EQ(data->Coin(), 0);
  // The -3 is announced as it was given, and the correction to 0 on the next read is not
  // announced. The last 0 comes from the purchase of 250.
  EXPECT_EQ(raised, (std::vector<int>{-3, 250, 0})) << "a failed purchase raises nothing";
}

// A balance of another type used to read as 0 and be written over at the next purchase or grant.
// What it says is kept as whole coins; what says no number is kept aside before the balance starts
// again from 0.
TEST_F(PlayerPersistentDataTest, ABalanceStoredAsAnotherTypeKeepsItsCoins) {
  struct Case {
    const char* what;
    PrefValue stored;
    int coins;
    const char* keptAside;  ///< what CoinUnreadable holds after, or null
  };
  // Fractions are cut off, so 1500.75 gives 1500. A float too large for an int stops at
  // 2147483647, and a negative one gives 0. Text is read as a number even with a space in front.
  // Only the last two cases say no number, and their text form is kept aside.
  const Case cases[] = {
      {"a float", 1500.0f, 1500, nullptr},
      {"a float with a fraction", 1500.75f, 1500, nullptr},
      {"a float past the int range", 3.4e38f, 2147483647, nullptr},
      {"a negative float", -30.0f, 0, nullptr},
      {"a text of a whole number", std::string("4321"), 4321, nullptr},
      {"a text of a decimal number", std::string(" 12.5"), 12, nullptr},
      {"a text that says no number", std::string("lots"), 0, "lots"},
      {"a float that is no number", std::numeric_limits<float>::quiet_NaN(), 0, "nan"},
  };
  for (const Case& c : cases) {
    // Clears CoinUnreadable as well, or a text kept aside by one case would show up in the next.
    prefs.deleteAll();
    prefs.set("Coin", c.stored);
    LogCapture log;
    // This first read does the conversion: it logs, stores the balance back as an int and keeps
    // aside what it could not read. The checks below depend on it having run.
    EXPECT_EQ(data->Coin(), c.coins) << c.what;
    EXPECT_EQ(prefs.getInt("Coin", -1), c.coins) << c.what << ": stored back as an int";
    EXPECT_EQ(prefs.getString("CoinUnreadable", "<absent>"), c.keptAside ? c.keptAside : "<absent>") << c.what;
    EXPECT_TRUE(log.contains("the balance was stored as the ")) << c.what;
    PlayerPersistentData::grantCoins(10);
    // The expected sum goes through addCoins because one case already stands at the int limit,
    // where a plain addition would overflow.
    EXPECT_EQ(data->Coin(), PlayerPersistentData::addCoins(c.coins, 10)) << c.what << ": a grant adds to what was kept";
  }
}

TEST_F(PlayerPersistentDataTest, OnlyRisesOfTheBalanceCountTowardsTheCoinsAchievement) {
  // The rises need an achievement to be counted in. Its record is kept under the last name given
  // here, AchieCoins.
  auto catalogue = std::make_shared<Catalogue>();
  catalogue->achievements.emplace_back(7, 1'000'000, 0, "AchieCoins");
  SceneObject::create("Catalogue").addComponent<GameFlowData>(catalogue);
  std::vector<int> raised;
  data->OnCoinChange.add([&](int balance) { raised.push_back(balance); });
  // Written straight into the store so that the first gain is measured from 0 and not from the
  // starting 20000, and so that no listener is called.
  prefs.setInt("Coin", 0);

  data->Coin(100);
  data->Coin(40);
  EXPECT_EQ(raised, (std::vector<int>{100, 40}));
  EXPECT_EQ(prefs.getString("AchieCoins", ""), "100:0") << "100 to 40 counts a gain of 0";
  data->Coin(640);
  // The rise from 40 to 640 adds 600 to the 100 counted before. The purchase that follows lowers
  // the balance to 40 and adds nothing.
  EXPECT_EQ(prefs.getString("AchieCoins", ""), "700:0");
  data->checkBuy(600);
  EXPECT_EQ(prefs.getString("AchieCoins", ""), "700:0");
}

// Every setting and flag is read with the default of the key table when absent and written under the
// key with the table's type, so a hand-set or older value of that type is read back.
TEST_F(PlayerPersistentDataTest, EveryTypedKeyReadsItsDefaultAndWritesItsType) {
  using P = PlayerPersistentData;
  // One key with its stored type, a way to read and a way to write it through the accessors, and
  // the text read while the key is absent.
  struct Case {
    const char* key;
    PrefType type;
    std::function<std::string()> read;  // the accessor's value as text
    std::function<void()> write;
    const char* absent;
  };
  // Brings numbers and switches to one text form: a switch that is on gives 1, and the float 45
  // gives 45.000000.
  auto text = [](auto v) { return std::to_string(v); };
  // Each write must leave a value that reads differently from the absent text, because the last
  // check of the loop compares the two. A new key belongs here with its default and such a write.
  std::vector<Case> cases = {
      {"Coin", PrefType::Int, [&] { return text(P::Coin()); }, [] { P::grantCoins(5); }, "20000"},
      {"ShopItemOwned", PrefType::String, [] { return P::listShopItemOwned().back(); }, [] { P::unlockItem("KIT1"); },
       "DOLL0"},
      {"BestScore", PrefType::String, [] { return P::BestScore().back(); }, [] { P::setBestScore(2, 9); }, " 0:0"},
      {"DailyReward", PrefType::String, [] { return P::DailyReward(); }, [] { P::DailyReward("2027:1:5:0"); },
       "2017:12:20:-1"},
      {"Sound", PrefType::Int, [&] { return text(P::Sound()); }, [] { P::Sound(false); }, "1"},
      {"Slow", PrefType::Int, [&] { return text(P::Slow()); }, [] { P::Slow(false); }, "1"},
      {"music", PrefType::Int, [&] { return text(P::music()); }, [] { P::music(0); }, "1"},
      {"lang", PrefType::String, [] { return P::lang().value_or("<none>"); }, [] { P::lang("de"); }, "<none>"},
      {"TimeShowAds", PrefType::Float, [&] { return text(P::TimeShowAds()); }, [] { P::TimeShowAds(30); },
       "45.000000"},
      {"OpenAdsOnAwake", PrefType::Int, [&] { return text(P::OpenAdsOnAwake()); }, [] { P::OpenAdsOnAwake(1); }, "0"},
      {"RewardedLevelPlayToday", PrefType::Int, [&] { return text(P::RewardedLevelPlayToday()); },
       [] { P::RewardedLevelPlayToday(1); }, "0"},
      {"RateTheGame", PrefType::Int, [&] { return text(P::RateTheGame()); }, [] { P::RateTheGame(1); }, "0"},
      {"UnlockNow", PrefType::Int, [&] { return text(P::UnlockNow()); }, [] { P::UnlockNow(1); }, "0"},
      {"Cars", PrefType::Int, [&] { return text(P::videoWatched(E_Item::Car)); },
       [] { P::setVideoWatched(E_Item::Car); }, "0"},
      {"SelectProps4", PrefType::Int, [&] { return text(P::paidInGameplay(E_Item::SelectProps, 4)); },
       [] { P::setPaidInGameplay(E_Item::SelectProps, 4); }, "0"},
      {"PROP2", PrefType::Int, [&] { return text(P::ownedFlag("PROP2")); }, [] { P::setOwnedFlag("PROP2"); }, "0"},
      {"LevelLEVEL3", PrefType::Int, [&] { return text(P::levelVideoUnlocked("LEVEL3")); },
       [] { P::setLevelVideoUnlocked("LEVEL3"); }, "0"},
      {"UnlockMission:VEHICLE:4", PrefType::Int, [&] { return text(P::unlockMissionRuns(SHOP_TYPE::VEHICLE, 4)); },
       [] { P::unlockMissionRuns(SHOP_TYPE::VEHICLE, 4, 2); }, "0"},
      {"BestDistance:3", PrefType::Int, [&] { return text(P::getBestDistance(3)); },
       [] { P::setBestDistance(3, 12.7f); }, "0"},
      {"Achievement_runs_10", PrefType::String, [] { return P::achievementRecord("Achievement_runs_10"); },
       [] { P::achievementRecord("Achievement_runs_10", "3:0"); }, "0:0"},
  };
  for (const Case& c : cases) {
    // Coin is the exception because its starting balance is already in the store when the test
    // begins.
    if (std::string(c.key) != "Coin") {
      EXPECT_FALSE(prefs.hasKey(c.key)) << c.key;
    }
    EXPECT_EQ(c.read(), c.absent) << c.key;
    c.write();
    const PrefValue* v = prefs.find(c.key);
    // Stops the test here if nothing was written, before the pointer is followed on the next line.
    ASSERT_TRUE(v) << c.key;
    EXPECT_EQ(prefTypeOf(*v), c.type) << c.key;
    // Keys that begin with Achievement have no type in storedTypeOf, so nullopt is expected for
    // them. Every other row must give the type the accessor has just written.
    EXPECT_EQ(prefkeys::storedTypeOf(c.key), c.type == PrefType::String && std::string(c.key).rfind("Achievement", 0) == 0
                                                  ? std::nullopt
                                                  : std::optional(c.type))
        << c.key << ": the prefs command stores it as the game reads it";
    EXPECT_NE(c.read(), c.absent) << c.key << " reads what was written";
  }
}

// A level's best distance only grows, in whole units; a broken figure changes nothing.
TEST_F(PlayerPersistentDataTest, TheBestDistanceOnlyGrowsInWholeUnits) {
  using P = PlayerPersistentData;
  EXPECT_FALSE(P::setBestDistance(3, 0.9f)) << "less than a unit is no distance";
  // The fraction is cut, not rounded, so 12.7 is kept as 12. The later 12.2 also comes to 12 and
  // is no improvement.
  EXPECT_TRUE(P::setBestDistance(3, 12.7f));
  EXPECT_EQ(P::getBestDistance(3), 12);
  EXPECT_FALSE(P::setBestDistance(3, 12.2f));
  // Neither NaN nor 1e30 has an int value, and in C++ converting them is undefined, so they have
  // to be turned away before the conversion.
  EXPECT_FALSE(P::setBestDistance(3, std::nanf("")));
  EXPECT_FALSE(P::setBestDistance(3, 1e30f));
  EXPECT_EQ(P::getBestDistance(3), 12);
  EXPECT_EQ(P::getBestDistance(4), 0) << "each level its own";
  prefs.setInt("BestDistance:5", -7);
  EXPECT_EQ(P::getBestDistance(5), 0) << "a stored figure below 0 reads as none";
}

// The two ways coins change: the property, which tells its listeners and counts a rise as coins
// earned, and the direct grant of videos and gifts, which does neither.
TEST_F(PlayerPersistentDataTest, ThePropertyRaisesAndCountsTheDirectGrantDoesNeither) {
  auto catalogue = std::make_shared<Catalogue>();
  catalogue->achievements.emplace_back(7, 1'000'000, 0, "AchieCoins");
  SceneObject::create("Catalogue").addComponent<GameFlowData>(catalogue);
  std::vector<int> raised;
  data->OnCoinChange.add([&](int balance) { raised.push_back(balance); });

  PlayerPersistentData::grantCoins(30000);
  EXPECT_EQ(data->Coin(), 50000);
  EXPECT_TRUE(raised.empty());
  EXPECT_FALSE(prefs.hasKey("AchieCoins"));
  // The gain is measured from the balance just before, 50000, so 700 is counted. The 30000 granted
  // earlier is not caught up on.
  data->Coin(50700);
  EXPECT_EQ(raised, (std::vector<int>{50700}));
  EXPECT_EQ(prefs.getString("AchieCoins", ""), "700:0");
}

// A balance near the 32-bit limit stays there: a wrapped, negative balance would read as 0.
TEST_F(PlayerPersistentDataTest, EveryCoinAdditionStopsAtTheLargest32BitBalance) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int balance, amount, expected;
  };
  // The first case lands exactly on the limit, and the second would pass it by one. The others
  // start at or near the limit, and the last shows that an ordinary sum is untouched.
  for (const Case& c : {Case{kMax - 1000, 1000, kMax}, Case{kMax - 1000, 1001, kMax}, Case{kMax, 100000, kMax},
                        Case{kMax - 5, kMax, kMax}, Case{100, 50, 150}}) {
    prefs.setInt("Coin", c.balance);
    PlayerPersistentData::grantCoins(c.amount);
    EXPECT_EQ(data->Coin(), c.expected) << c.balance << " + " << c.amount << " granted";
    EXPECT_EQ(PlayerPersistentData::addCoins(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
  }
}

TEST_F(PlayerPersistentDataTest, ACopyInALaterSceneRemovesItself) {
  // The scene builds its own PlayerData object, so each load makes a second component beside the
  // fixture's.
  engine.scenes().registerScene("menu", [](Scene&) {
    SceneObject::create("PlayerData").addComponent<PlayerPersistentData>();
  });
  engine.scenes().load("menu");
  engine.runFrames(1);
  engine.scenes().load("menu");
  engine.runFrames(2);  // the copy's removal takes effect at the end of the frame after the load
  // The component made first stays the instance through both loads, and the copies must not take
  // its place.
  EXPECT_EQ(PlayerPersistentData::instance(), data);
  EXPECT_EQ(engine.scenes().findObjectsOfType<PlayerPersistentData>().size(), 1u);
}

}  // namespace
}  // namespace tumble::test
