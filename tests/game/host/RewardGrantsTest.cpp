// The video offers' grants: coins, random and given items, the crate above the prop placer and
// the level unlock, each granted only after a watched video.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/data/Catalogue.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/PrefKeys.h"
#include "game/host/Constant.h"
#include "game/host/GetBSc.h"
#include "game/host/GetReward.h"
#include "game/host/RewardNode.h"
#include "game/host/RewardShow_Btn.h"
#include "game/host/UnlockBtnPanel.h"
#include "game/host/VideoCoins.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {

/// A scene with the host bridge out of test mode over the desktop host, which counts every video
/// as watched at once unless `videoSeconds` makes it a store build's countdown; the Chinese pack
/// is in use.
struct RewardWorld {
  // The store is wiped before any component exists, so a key granted in one test never reaches the
  // next. Without an argument the host options keep their defaults. A positive `videoSeconds` sets
  // both options, and a test must then run frames or skip the video to settle it.
  explicit RewardWorld(double videoSeconds = 0) {
    log::setStderr(false);
    engine.resources().setContentRoot(kContent);
    Prefs::shared().deleteAll();
    Prefs::shared().setString(prefkeys::Lang.name, "zh");
    DesktopHostOptions options;
    if (videoSeconds > 0) {
      options.noTestMode = true;
      options.videoSeconds = videoSeconds;
    }
    // The downcast holds because the installed object is the `DesktopHost` made in this same
    // expression. `install` takes the unique_ptr, so `host` only points at it.
    host = static_cast<DesktopHost*>(&HostActivity::install(std::make_unique<DesktopHost>(options)));
    SceneObject::create("RewardNode").addComponent<RewardNode>();
    SceneObject::create("Constant").addComponent<Constant>().isTest = false;
    data = &SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
  }
  ~RewardWorld() { log::setStderr(true); }

  // Counts by name alone, whatever the arguments; each comparison adds 0 or 1.
  int calls(const std::string& name) const {
    int n = 0;
    for (const HostCall& c : host->calls()) n += c.name == name;
    return n;
  }
  // Searches the whole call history, not just the last call, and needs the name and both arguments
  // to match.
  bool called(const HostCall& call) const {
    return std::find(host->calls().begin(), host->calls().end(), call) != host->calls().end();
  }
  // Writes the key straight to the store, without going through `data`, unlike `unlockItem`.
  void own(std::string_view key) { Prefs::shared().setInt(key, 1); }
  // A key that was never written reads as 0, so "not granted" needs no separate check.
  int stored(std::string_view key) const { return Prefs::shared().getInt(key, 0); }

  // Declared first because the constructor body already uses it; the two pointers below own
  // nothing.
  Engine engine;
  DesktopHost* host = nullptr;
  PlayerPersistentData* data = nullptr;
};

TEST(VideoCoinsTest, EachFreeCoinsVideoPuts10000CoinsStraightIntoTheStore) {
  RewardWorld w;
  // A balance other than zero shows that the grant adds instead of overwriting: 250 + 10000 =
  // 10250, then two more videos give 30250.
  Prefs::shared().setInt(prefkeys::Coin.name, 250);
  int events = 0;
  w.data->OnCoinChange.add([&](int) { ++events; });
  LogCapture log;
  SceneObject& o = SceneObject::create("Buttons");
  o.addComponent<ShowRewardTip>().GetCoins();
  w.engine.runFrames(1);
  EXPECT_EQ(w.stored(prefkeys::Coin.name), 10250);
  EXPECT_TRUE(log.contains("观看视频"));
  ASSERT_EQ(w.calls("showTip"), 1);
  // `back()` may be read because the assertion above stops the test if no call was recorded. It
  // also fixes the order: the tip comes after the video was opened.
  EXPECT_EQ(w.host->calls().back(), (HostCall{"showTip", "恭喜获得10000金币", ""}));
  // Two other components lead to the same payment, so the total rises by 20000 while the tip count
  // stays at 1.
  o.addComponent<PlayVideo>().Play_Video();
  o.addComponent<GetGold>().VideoEndGetGold();
  w.engine.runFrames(1);
  EXPECT_EQ(w.stored(prefkeys::Coin.name), 30250);
  EXPECT_EQ(w.calls("openVideo"), 3);
  EXPECT_EQ(events, 0) << "a video's coins raise no coin-change event";
  EXPECT_EQ(w.calls("showTip"), 1) << "only the first of the three shows a tip";
}

TEST(VideoCoinsTest, ASkippedVideoGrantsNothing) {
  RewardWorld w(2.0);
  Prefs::shared().setInt(prefkeys::Coin.name, 700);
  SceneObject::create("Gold").addComponent<GetGold>().VideoEndGetGold();
  // At 60 frames per second this is half a second into a video of 2 seconds, so it must still be
  // playing when it is skipped.
  w.engine.runFrames(30);
  ASSERT_TRUE(w.host->videoPlaying());
  w.host->skipVideo();
  // 200 frames are over 3 seconds, longer than the whole video, so a payment that merely came late
  // would show up here.
  w.engine.runFrames(200);
  EXPECT_EQ(w.stored(prefkeys::Coin.name), 700);

  SceneObject::create("Gold").addComponent<GetGold>().VideoEndGetGold();
  // 150 frames are 2.5 seconds, enough for the 2-second video to reach its end: 700 + 10000 =
  // 10700.
  w.engine.runFrames(150);
  EXPECT_EQ(w.stored(prefkeys::Coin.name), 10700) << "a video watched to its end pays";
}

TEST(RewardTipsTest, TheHostsTipsAfterARewardComeFromThePackInUse) {
  struct Case {
    const char* lang;
    const char* coins;
    const char* vehicle;
  };
  const Case cases[] = {{"zh", "恭喜获得10000金币", "恭喜解锁新车辆，请前往车库界面查看"},
                        {"en", "Congratulations! You got 10000 coins", "New vehicle unlocked! Find it in the garage"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // A new world for each language starts with an empty call history, so a tip found below
    // belongs to this case.
    RewardWorld w;
    // Replaces the "zh" that the world's constructor stored, after its components were created, so
    // the tip must follow the later value.
    Prefs::shared().setString(prefkeys::Lang.name, c.lang);
    SceneObject::create("Buttons").addComponent<ShowRewardTip>().GetCoins();
    w.engine.runFrames(1);
    EXPECT_TRUE(w.called({"showTip", c.coins, ""}));
    // The vehicle text is asked for directly; no vehicle is granted in this test.
    EXPECT_EQ(rewardTip(RewardMode::VEHICLE), c.vehicle);
  }
}

// The members are initialised in the order they are declared, and each needs the one before: the
// world supplies the scene, the panel is created in it, and the offer is a component of that
// panel. `SetUp` then names the panel as the object the offer closes.
struct RandomOfferTest : ::testing::Test {
  RewardWorld w;
  SceneObject& panel = SceneObject::create("OfferPanel");
  GetReward& reward = panel.addComponent<GetReward>();
  void SetUp() override { reward.game = &panel; }
};

TEST_F(RandomOfferTest, WithEveryDollOwnedNoVideoIsAskedForAndThePanelCloses) {
  // Doll ids run from 1 to 7, while props and vehicles in these tests run from 0 to 6.
  for (int id = 1; id <= 7; ++id) w.own("DOLL" + std::to_string(id));
  reward.GetRandomRole();
  EXPECT_EQ(w.calls("openVideo"), 0);
  EXPECT_EQ(w.calls("changeState"), 1);
  EXPECT_EQ(w.host->calls().back(), (HostCall{"changeState", "9", ""}));
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(RandomOfferTest, WithOnlyDoll4UnownedItDrawsUntil4WithOneState9PerDraw) {
  for (int id : {1, 2, 3, 5, 6, 7}) w.own("DOLL" + std::to_string(id));
  Random::ui().setSeed(11);
  // A second generator with the same seed predicts the numbers the offer will draw. This works
  // only while the offer draws from `Random::ui()` with the same range and nothing else draws from
  // it in between.
  Random replay(11);
  // Counts the successful draw as well: if the numbers were 2, 6, 4, the loop would add one for
  // each miss and end at 3.
  int draws = 1;
  while (replay.range(1, 8) != 4) ++draws;
  ASSERT_GT(draws, 1) << "a seed whose first draw misses, so the redraws are seen";

  reward.GetRandomRole();
  w.engine.runFrames(1);
  EXPECT_EQ(w.calls("openVideo"), 1);
  // Equal to the number of draws, not to 1: the state is reported for the misses too, while the
  // video is opened once.
  EXPECT_EQ(w.calls("changeState"), draws);
  EXPECT_EQ(w.stored("DOLL4"), 1);
  EXPECT_TRUE(w.called({"showTip", "恭喜解锁新车辆，请前往角色界面查看", ""}));
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(RandomOfferTest, AnItemOnTheOwnedListIsNotOnOfferAgain) {
  // Ownership is recorded through the player data here instead of by writing keys, so this covers
  // the owned list. With props 0 to 5 taken, whatever the seed, the draw can only end on 6.
  for (int id = 0; id <= 5; ++id) w.data->unlockItem("PROP" + std::to_string(id));
  reward.GetProp();
  w.engine.runFrames(1);
  EXPECT_EQ(w.stored("PROP6"), 1) << "prop 6 is the one left to give";
  EXPECT_TRUE(w.called({"showTip", "恭喜解锁新车辆，请前往道具界面查看", ""}));
}

TEST(RandomOfferStoreTest, TheRandomOfferClosesAtOnceAndAnUnwatchedVideoGrantsNothing) {
  RewardWorld store(2.0);
  SceneObject& panel = SceneObject::create("OfferPanel");
  GetReward& reward = panel.addComponent<GetReward>();
  reward.game = &panel;
  reward.GetVehicle();
  EXPECT_FALSE(panel.activeSelf()) << "closed before the video ends";
  // Only a lower bound, since the generator is not seeded here and the number of draws is unknown.
  EXPECT_GE(store.calls("changeState"), 1);
  store.engine.runFrames(10);
  ASSERT_TRUE(store.host->videoPlaying());
  store.host->skipVideo();
  store.engine.runFrames(200);
  // The test does not know which vehicle was drawn, so it checks that all seven keys are still
  // unset.
  for (int id = 0; id <= 6; ++id) EXPECT_EQ(store.stored("VEHICLE" + std::to_string(id)), 0);
}

TEST_F(RandomOfferTest, TheGivenItemGrantsMarkTheirKeyWithoutATip) {
  LogCapture log;
  reward._GetRole(3);
  reward._GetProp(0);
  // Id 9 lies outside the 0 to 6 of the random vehicle offer, yet its key is set: the given id is
  // used as it is.
  reward._GetVehicle(9);
  w.engine.runFrames(1);
  EXPECT_EQ(w.stored("DOLL3"), 1);
  EXPECT_EQ(w.stored("PROP0"), 1);
  EXPECT_EQ(w.stored("VEHICLE9"), 1);
  EXPECT_TRUE(log.contains("获得奖励DOLL3"));
  EXPECT_TRUE(log.contains("获得奖励VEHICLE9"));
  EXPECT_EQ(w.calls("showTip"), 0);
  EXPECT_TRUE(panel.activeSelf()) << "the given-item grants leave the panel alone";
}

TEST(RewardShowBtnTest, TheOfferButtonOpensItsPanelAndGoesOnceItsCategoryIsComplete) {
  RewardWorld w;
  SceneObject& button = SceneObject::create("OfferButton");
  SceneObject& offer = SceneObject::create("Offer");
  SceneObject& menu = SceneObject::create("Menu");
  offer.setActive(false);
  RewardShow_Btn& b = button.addComponent<RewardShow_Btn>();
  b.mode = RewardMode::VEHICLE;
  b.Show = &offer;
  b.Hide = &menu;
  b.ShowReward();
  EXPECT_TRUE(offer.activeSelf());
  EXPECT_FALSE(menu.activeSelf());
  // Six of the seven vehicles are owned, one short of complete, so the button must survive the
  // next frames.
  for (int id = 0; id <= 5; ++id) w.own("VEHICLE" + std::to_string(id));
  w.engine.runFrames(2);
  EXPECT_TRUE(button.activeSelf()) << "vehicle 6 is still to be had";
  w.own("VEHICLE6");
  // One frame is enough for the button to notice a key that was stored without any event or call
  // to it.
  w.engine.runFrames(1);
  EXPECT_FALSE(button.activeSelf());
}

// A placer to drop crates above, and a template standing in for the crate.
void stageForCrates(Engine& engine) {
  SceneObject& level = SceneObject::create("Level");
  SceneObject::create("PropPlacerBase", &level.transform());  // not a placer: another name
  SceneObject& placer = SceneObject::create(std::string(GetBSc::kPlacerName) + " 0", &level.transform());
  // A second placer far away at x = 40 makes a wrong choice visible, as the crates are expected at
  // x = 12.
  SceneObject::create(std::string(GetBSc::kPlacerName) + " 1", &level.transform()).transform().setPosition({40, 0, 0});
  placer.transform().setPosition({12, 3, 0});
  placer.setActive(false);  // placers are hidden outside prop placement; the crates still find it
  // The factory sets no position, so the places the tests read come from the code that drops the
  // crate.
  engine.templates().add(GetBSc::kTemplate, {}, [](const nlohmann::json&, Transform* parent) -> SceneObject& {
    return SceneObject::create("Crate", parent);
  });
}

// Looks only at the scene's root objects, so a crate created under a parent would not be counted.
// The tests read the result as the order of dropping, which relies on new roots being appended.
std::vector<Vec3> crates(Engine& engine) {
  std::vector<Vec3> at;
  for (auto& root : engine.scenes().active().roots())
    if (root->name() == "Crate") at.push_back(root->transform().position());
  return at;
}

TEST(GetBScTest, EachWatchedVideoDropsACrate8UnitsAboveTheLastUntilTheApplicationRestarts) {
  {
    // The inner block destroys this world before the next one is built, which stands for the
    // restart of the application.
    RewardWorld w;
    stageForCrates(w.engine);
    SceneObject& offer = SceneObject::create("TntOffer");
    GetBSc& get = offer.addComponent<GetBSc>();
    get.panel = &offer;
    w.engine.runFrames(1);
    // Walks through the offer: the first button closes it without a crate, `Open` shows it again,
    // and the second button asks for the video.
    get.SetBtn1();
    EXPECT_FALSE(offer.activeSelf());
    get.Open();
    EXPECT_TRUE(offer.activeSelf());
    get.SetBtn2();
    w.engine.runFrames(1);
    EXPECT_FALSE(offer.activeSelf()) << "the offer closes with its grant";
    get.SetBtn2();
    w.engine.runFrames(1);
    auto at = crates(w.engine);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], (Vec3{12, 3, 0}));
    // The height grows with the number of crates already dropped: 3 + 0 × 8 = 3 for the first and
    // 3 + 1 × 8 = 11 for the second.
    EXPECT_EQ(at[1], (Vec3{12, 11, 0}));
    EXPECT_EQ(GetBSc::generationCount(), 2);
  }
  RewardWorld restarted;
  stageForCrates(restarted.engine);
  // No `panel` is set on this offer, and the crate must drop all the same.
  SceneObject::create("TntOffer").addComponent<GetBSc>().SetBtn2();
  restarted.engine.runFrames(1);
  auto at = crates(restarted.engine);
  ASSERT_EQ(at.size(), 1u);
  EXPECT_EQ(at[0], (Vec3{12, 3, 0})) << "the count starts again with the application";
}

TEST(GetBScTest, ASkippedVideoDropsNoCrate) {
  RewardWorld w(2.0);
  stageForCrates(w.engine);
  SceneObject& offer = SceneObject::create("TntOffer");
  GetBSc& get = offer.addComponent<GetBSc>();
  get.panel = &offer;
  get.SetBtn2();
  w.engine.runFrames(10);
  w.host->skipVideo();
  w.engine.runFrames(200);
  EXPECT_TRUE(crates(w.engine).empty());
  EXPECT_TRUE(offer.activeSelf()) << "the offer stays as it was";
  // The count is shared by all offers, so 0 also depends on its being reset with the new world
  // when an earlier test dropped crates in the same process.
  EXPECT_EQ(GetBSc::generationCount(), 0);
}

// "UI Root/PanelLevel/level bg/Scroll View/Grid" with `levels` entries, each with a picture and a
// lock cover.
SceneObject& levelGrid(int levels) {
  SceneObject& root = SceneObject::create("UI Root");
  Transform* at = &root.transform();
  // `at` moves one level down with each name and ends on the grid, which becomes the parent of the
  // entries and is the object returned.
  for (const char* name : {"PanelLevel", "level bg", "Scroll View", "Grid"}) at = &SceneObject::create(name, at).transform();
  for (int i = 0; i < levels; ++i) {
    SceneObject& entry = SceneObject::create("Level" + std::to_string(i), at);
    // The order of the two children matters: `offerOn` takes child 1 as the cover, so the picture
    // must be created first.
    SceneObject::create("Picture", &entry.transform());
    SceneObject::create("Locker", &entry.transform());
  }
  return at->object();
}

/// The offer on `grid`'s covers (each entry's second child).
UnlockBtnPanel& offerOn(SceneObject& offer, SceneObject& grid) {
  UnlockBtnPanel& panel = offer.addComponent<UnlockBtnPanel>();
  Ref<SceneObject> g(&grid);
  // The list is collected anew on each call, so it reflects the grid as it is then. The captured
  // `Ref` turns empty when the grid is destroyed, and the result is then an empty list.
  panel.covers = [g] {
    std::vector<SceneObject*> covers;
    if (g)
      for (auto& entry : g->children()) covers.push_back(entry->child(1));
    return covers;
  };
  return panel;
}

TEST(UnlockBtnPanelTest, AWatchedVideoUncoversAndUnlocksEveryLevelButTheFirst) {
  RewardWorld w;
  // Levels 0 to 20 priced by id, level 5 hidden from the list by its negative price.
  auto catalogue = std::make_shared<Catalogue>();
  // 21 levels without the hidden one leave 20, one for each grid entry. From there on position and
  // id differ by one: entry 4 stands for level 4, entry 5 for level 6 and entry 18 for level 19.
  for (int id = 0; id <= 20; ++id) catalogue->levels.push_back({id, id == 5 ? -1 : id * 100, "", "", "", {}, false});
  SceneObject::create("GameFlowData").addComponent<GameFlowData>(catalogue);
  SceneObject& grid = levelGrid(20);
  SceneObject& offer = SceneObject::create("UnlockOffer");
  Button& button = offer.addComponent<Button>();
  offerOn(offer, grid);
  w.engine.runFrames(1);
  EXPECT_TRUE(offer.activeSelf());
  // Nothing in the test connects the button to the offer; the panel has to listen to the button on
  // its own object.
  button.onClick.raise();
  w.engine.runFrames(2);
  EXPECT_EQ(w.stored(prefkeys::UnlockNow.name), 1);
  EXPECT_TRUE(grid.child(0)->child(1)->activeSelf()) << "the first entry is left alone";
  for (int i = 1; i <= 18; ++i) EXPECT_FALSE(grid.child(i)->child(1)->activeSelf()) << i;
  // Entry 19 stands for level 20, which is why the key of level 20 is expected to be unset below,
  // along with those of levels 0 and 5.
  EXPECT_TRUE(grid.child(19)->child(1)->activeSelf());
  for (int id : {1, 2, 4, 6, 19}) {
    // The stored key puts "Level" in front of the item name, so item "LEVEL4" is kept under
    // "LevelLEVEL4". The next check asks the player data by the item name alone.
    EXPECT_EQ(w.stored("LevelLEVEL" + std::to_string(id)), 1) << id;
    EXPECT_TRUE(w.data->hasShopItem("LEVEL" + std::to_string(id), id)) << "a tap starts level " << id;
  }
  for (int id : {0, 5, 20}) EXPECT_EQ(w.stored("LevelLEVEL" + std::to_string(id)), 0) << id;
  EXPECT_FALSE(offer.activeSelf()) << "the offer goes once taken";
}

TEST(UnlockBtnPanelTest, OnceTakenTheOfferHidesTheCoversOfANewListAndItself) {
  RewardWorld w;
  // Stored before the offer is created, as if a video had been watched in an earlier session.
  Prefs::shared().setInt(prefkeys::UnlockNow.name, 1);
  SceneObject& grid = levelGrid(5);
  SceneObject& offer = SceneObject::create("UnlockOffer");
  offerOn(offer, grid);
  w.engine.runFrames(2);
  // The last entry is uncovered here, while entry 19 of the longer grid above kept its cover: what
  // decides is the position, not being last.
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(grid.child(i)->child(1)->activeSelf()) << i;
  EXPECT_FALSE(offer.activeSelf());
  EXPECT_EQ(w.calls("openVideo"), 0);
}

TEST(UnlockBtnPanelTest, ASkippedVideoUnlocksNothing) {
  RewardWorld w(2.0);
  SceneObject& grid = levelGrid(3);
  SceneObject& offer = SceneObject::create("UnlockOffer");
  // Calls the offer directly; this object has no button.
  offerOn(offer, grid).Unlock();
  w.engine.runFrames(10);
  w.host->skipVideo();
  w.engine.runFrames(200);
  EXPECT_EQ(w.stored(prefkeys::UnlockNow.name), 0);
  EXPECT_TRUE(grid.child(1)->child(1)->activeSelf());
  EXPECT_TRUE(offer.activeSelf());
}

}  // namespace
}  // namespace tumble::test
