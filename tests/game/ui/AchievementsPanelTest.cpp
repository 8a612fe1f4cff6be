/*
 * Checks the achievements panel from the stored progress record to the text, sprites and bar
 * widths on screen, and back again when a prize is claimed. A fixture builds a small menu around a
 * pool chosen by each test; progress then enters either as a record written to Prefs before the
 * panel is shown or through GameFlowData's UpdateAchievement. Records read "count:state", where 0
 * is still counting, 1 is ready to claim and 2 is claimed. Prefs is shared by the process, so
 * tests set or delete the keys they rely on. The last test opens the panel from the real main menu
 * with the shipped pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/RewardController.h"
#include "game/scenes/AchievementsPanel.h"
#include "game/ui/AchievementItem.h"
#include "game/ui/MenuAchievements.h"
#include "game/ui/MenuUIController.h"
#include "MenuWorld.h"

namespace tumble::test {
namespace {

// The menu controller's achievements part on a component of its own.
struct TestMenu : Behaviour, MenuAchievements {};

// The pointers are filled by build(), which a test must call before using them. The objects belong
// to the engine's scene, so the fixture frees nothing itself.
struct AchievementsPanelTest : ::testing::Test {
  Engine engine;
  GameFlowData* flow = nullptr;
  PlayerPersistentData* data = nullptr;
  TestMenu* menu = nullptr;

  void SetUp() override {
    log::setStderr(false);
    engine.resources().setContentRoot(TUMBLE_SOURCE_DIR "/content");
    // The language is fixed both on the system side and in the stored setting, because the tests
    // compare whole English sentences and button words.
    SystemInfo::shared().overrideLanguage("en");
    Prefs::shared().setString("lang", "en");
  }
  void TearDown() override { log::setStderr(true); }

  /// The catalogue's pool, the player data and the menu with its panel under a UI root.
  void build(std::vector<GameAchievement> pool) {
    // The pool goes into a fresh catalogue handed to GameFlowData, and the data objects are
    // created before the menu that works with them. The panel builder comes last because it hangs
    // the panel under the UI root and fills in the menu's references to it.
    auto c = std::make_shared<Catalogue>();
    c->achievements = std::move(pool);
    flow = &SceneObject::create("GameFlowData").addComponent<GameFlowData>(c);
    data = &SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    SceneObject::create("RewardController").addComponent<RewardController>();
    SceneObject& root = SceneObject::create("UI Root");
    root.addComponent<UIRoot>();
    menu = &root.addComponent<TestMenu>();
    buildAchievementsPanel(root.transform(), *menu);
  }
  // at() throws for a row that was not listed, so a wrong row count fails the test instead of
  // reading past the end.
  AchievementItem& row(size_t i) { return *menu->listAchieItems.at(i); }
  // The fallback text keeps a missing record apart from one that is stored but empty.
  std::string record(const std::string& key) { return Prefs::shared().getString(key, "<absent>"); }
};

TEST_F(AchievementsPanelTest, ARowShowsItsDescriptionPrizeIconAndTheButtonOfItsState) {
  struct Case {
    int target;
    const char* stored;  // nullptr: never fed
    const char* button;
    const char* sprite;
    bool claimable;
    float bar;
  };
  // The bar is count / target × 384, capped at 384 and rounded to a whole number. So 12 of 10
  // gives 384 and not 460.8, and 3 of 256 gives 4.5, which becomes 4.
  for (Case c : {Case{50, "40:0", "40/50", "btn_xam", false, 307},  // 0.8 × 384 = 307.2
                 Case{10, "10:1", "Claim", "btn_xanh_duong", true, 384},
                 Case{10, "12:2", "Claimed", "btn_xanh", false, 384},  // past the target: a full bar
                 Case{3, nullptr, "0/3", "btn_xam", false, 0},
                 Case{1000, "1:0", "1/1000", "btn_xam", false, 0},       // 0.384 rounds down
                 Case{256, "3:0", "3/256", "btn_xam", false, 4},      // 4.5 rounds to the even 4
                 Case{1, "0:0", "0/1", "btn_xam", false, 0}}) {       // one run: the singular
    build({{0, c.target, 300, "runs"}});
    // The same key serves each case, so the one that was never fed must delete what the case
    // before it stored.
    if (c.stored)
      Prefs::shared().setString("runs", c.stored);
    else
      Prefs::shared().deleteKey("runs");
    menu->ShowAchie();
    ASSERT_EQ(menu->listAchieItems.size(), 1u);
    AchievementItem& r = row(0);
    SCOPED_TRACE(c.button);
    EXPECT_EQ(r.id, 0);
    // Only a target of exactly 1 takes the singular; the reward and count do not affect the
    // wording.
    EXPECT_EQ(r.lbDesc->text(), c.target == 1 ? "Finish 1 run" : "Finish " + std::to_string(c.target) + " runs");
    EXPECT_EQ(r.lbPrize->text(), "300");
    EXPECT_EQ(r.sprIcon->spriteName(), "achie0");
    EXPECT_EQ(r.sprIcon->size, (Vec2{80, 80})) << "sized to its picture";
    EXPECT_EQ(r.lbButton->text(), c.button);
    EXPECT_EQ(r.achiButton->spriteName(), c.sprite);
    EXPECT_EQ(r.claimEnabled(), c.claimable);
    EXPECT_EQ(r.prog->size.x, c.bar);
    // The next case builds a new menu, flow and player data, so the old ones are destroyed first,
    // and the frame lets the engine carry out the destruction.
    engine.destroy(menu->object());
    engine.destroy(flow->object());
    engine.destroy(data->object());
    engine.runFrames(1);
  }
}

TEST_F(AchievementsPanelTest, EveryKindHasItsOwnIconAndDescriptionAndOtherIdsTheFixedText) {
  std::vector<GameAchievement> pool;
  // Id 8 is left out because it would end the listing. Id 12 stands for an id without a
  // description of its own and is put last so the loop below can stop short of it.
  for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 9, 12}) pool.emplace_back(id, 20, 100, "a" + std::to_string(id));
  build(pool);
  menu->ShowAchie();
  ASSERT_EQ(menu->listAchieItems.size(), pool.size());
  std::vector<std::string> descriptions;
  // The bound i + 1 < size skips the last row, id 12, which is checked separately for the fixed
  // text.
  for (size_t i = 0; i + 1 < pool.size(); ++i) {
    AchievementItem& r = row(i);
    EXPECT_EQ(r.sprIcon->spriteName(), "achie" + std::to_string(pool[i].achieID));
    EXPECT_TRUE(r.sprIcon->sprite()) << "a picture for id " << pool[i].achieID;
    // Id 9 is excused from showing its target, but its description must still differ from the
    // others.
    if (pool[i].achieID != 9) {
      EXPECT_NE(r.lbDesc->text().find("20"), std::string::npos) << "the target filled in: " << r.lbDesc->text();
    }
    descriptions.push_back(r.lbDesc->text());
  }
  // unique only drops equal neighbours, so the list is sorted first; if it then returns the end
  // iterator, no two descriptions were the same.
  std::sort(descriptions.begin(), descriptions.end());
  EXPECT_EQ(std::unique(descriptions.begin(), descriptions.end()), descriptions.end());
  EXPECT_EQ(row(pool.size() - 1).lbDesc->text(), "Test Description");
}

TEST_F(AchievementsPanelTest, TheSummaryCountsClaimedPrizesInPercentRoundedToEvenAndABarOf8Point2PerPercent) {
  struct Case {
    int claimed, total;
    const char* text;
    float bar;
  };
  // The percentage is rounded first and the bar is taken from the rounded value: 1 of 8 is 12.5,
  // becomes 12, and 12 × 8.2 = 98.4 is cut to 98. The empty pool must give 0 percent rather than
  // divide by zero.
  for (Case c : {Case{3, 8, "3/8 (38%)", 311},  // 37.5 → 38; 38 × 8.2 = 311.6, truncated
                 Case{1, 8, "1/8 (12%)", 98},   // 12.5 → the even 12
                 Case{8, 8, "8/8 (100%)", 820}, Case{0, 5, "0/5 (0%)", 0}, Case{0, 0, "0/0 (0%)", 0}}) {
    std::vector<GameAchievement> pool;
    for (int i = 0; i < c.total; ++i) {
      std::string key = "s" + std::to_string(c.total) + "_" + std::to_string(i);
      pool.emplace_back(1, 10, 0, key);
      // The unclaimed entries have reached their target too, so the count shows that only claimed
      // prizes are included, not finished ones.
      Prefs::shared().setString(key, i < c.claimed ? "10:2" : "10:1");
    }
    build(pool);
    menu->ShowAchie();
    EXPECT_EQ(menu->comptetedStats->text(), std::string(c.text) + " achievements earned");
    EXPECT_EQ(menu->completedAmount->size.x, c.bar) << c.text;
    AchievementSummary s = achievementSummary(*flow);
    EXPECT_EQ(s.done, c.claimed);
    engine.destroy(menu->object());
    engine.destroy(flow->object());
    engine.destroy(data->object());
    engine.runFrames(1);
  }
}

TEST_F(AchievementsPanelTest, TheFirstListingEndsAtId8ButStillLaysItsRowsOutAndReturnsToTheStart) {
  // Id 8 stands third, so ids 2 and 9 behind it stay unlisted although they are ordinary
  // definitions.
  build({{0, 10, 300, "runs"}, {1, 100, 500, "score"}, {8, 10, 1000, "videos"}, {2, 50, 500, "bones"},
         {9, 1, 5000, "secret"}});
  SceneObject& view = menu->scrollViewAchie->object();
  // Scrolling moves the view and its clip offset by opposite amounts. Both are displaced here
  // because resetting just one would leave the rows shifted against the visible window.
  view.transform().setLocalPosition({0, 240, 0});  // scrolled down last time
  view.getComponent<Panel>()->clipOffset = {0, -240};
  menu->ShowAchie();
  EXPECT_TRUE(menu->panelAchie->activeSelf());
  ASSERT_EQ(menu->listAchieItems.size(), 2u) << "nothing after the first id 8 is listed";
  EXPECT_EQ(menu->gridAchie->transform().childCount(), 2u);
  Grid& grid = *menu->gridAchie;
  EXPECT_EQ(row(0).transform().localPosition().xy(), grid.cellPosition(0));
  EXPECT_EQ(row(1).transform().localPosition().xy(), grid.cellPosition(1));
  EXPECT_NE(grid.cellPosition(0), grid.cellPosition(1));
  EXPECT_EQ(view.transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(view.getComponent<Panel>()->clipOffset, (Vec2{0, 0}));

  menu->HideAchie();
  EXPECT_FALSE(menu->panelAchie->activeSelf());
  // Capturing starts after the first opening, so only the warnings of the second one are counted.
  LogCapture log;
  menu->ShowAchie();  // again: the rows are refreshed, not made anew
  EXPECT_EQ(menu->gridAchie->transform().childCount(), 2u);
  // Five definitions against two rows leave three without a row, and each logs the same warning.
  long warnings = std::count(log.lines().begin(), log.lines().end(), MenuAchievements::kTooFewRows);
  EXPECT_EQ(warnings, 3) << "one per definition without a row";
}

TEST_F(AchievementsPanelTest, TenRunsFinishIt_TheVisiblePanelFollows_AndOneClaimPaysOnceAndCountsAsCoinsEarned) {
  // Two definitions share id 0 with targets 10 and 100, so one event feeds both while a claim must
  // settle only the first. Id 7 counts coins earned and shows whether the prize went through the
  // player data.
  build({{0, 10, 500, "runs10"}, {0, 100, 2000, "runs100"}, {7, 100000, 1000, "coins"}});
  data->Coin(50);
  menu->ShowAchie();
  // Ten single steps bring the first record exactly to its target and the second to 10 of 100,
  // with the panel open throughout.
  for (int run = 1; run <= 10; ++run) flow->UpdateAchievement(0, 1);
  AchievementItem& first = row(0);
  EXPECT_EQ(first.lbButton->text(), "Claim") << "the panel refreshes while it is shown: the English pack's word";
  EXPECT_EQ(row(1).lbButton->text(), "10/100");
  ASSERT_TRUE(first.claimEnabled());

  Button* claim = first.achiButton->object().getComponent<Button>();
  ASSERT_TRUE(claim);
  claim->onClick.raise();
  // The 50 set at the start plus the prize of 500.
  EXPECT_EQ(data->Coin(), 550);
  EXPECT_EQ(record("runs10"), "10:2");
  EXPECT_EQ(record("runs100"), "10:0") << "the longer achievement of the same id is neither paid nor frozen";
  EXPECT_EQ(record("coins"), "500:0") << "the prize of 500 rose the balance through Coin (setting 50 was no gain)";
  EXPECT_EQ(first.lbButton->text(), "Claimed");
  EXPECT_EQ(first.achiButton->spriteName(), "btn_xanh");
  EXPECT_FALSE(first.claimEnabled());
  EXPECT_EQ(menu->comptetedStats->text(), "1/3 (33%) achievements earned") << "the summary counts the claim";

  // Called directly, past the disabled button, so the refusal has to come from the claimed state
  // and not from the button.
  first.TakePrize();  // a second claim of the same id pays nothing
  flow->UpdateAchievement(0, 1);  // an eleventh run
  EXPECT_EQ(data->Coin(), 550);
  EXPECT_EQ(record("runs10"), "10:2");
  EXPECT_EQ(record("runs100"), "11:0");

  menu->HideAchie();
  // The record moves on from 11 to 16 while the row keeps its old text; the next ShowAchie brings
  // the two together.
  flow->UpdateAchievement(0, 5);
  EXPECT_EQ(row(1).lbButton->text(), "11/100") << "a hidden panel is not refreshed";
  menu->ShowAchie();
  EXPECT_EQ(row(1).lbButton->text(), "16/100");
}

TEST_F(AchievementsPanelTest, OpeningThePanelTellsTheHostEveryTime) {
  build({{0, 10, 300, "runs"}});
  LogCapture log;
  menu->ShowAchie();
  menu->HideAchie();
  menu->ShowAchie();
  // Two openings give two lines; the hiding in between adds none.
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "changeState8"), 2);
}

TEST_F(AchievementsPanelTest, TheCloseButtonHidesThePanelAndAPanelOutlivingItsControllerCallsNothingOnIt) {
  build({{0, 10, 300, "runs"}});
  menu->ShowAchie();
  SceneObject* close = menu->panelAchie->find("Box/Close");
  ASSERT_TRUE(close);
  close->getComponent<Button>()->onClick.raise();
  EXPECT_TRUE(menu->panelAchie->activeSelf()) << "its box shrinks away first";
  // Enough frames for the closing animation, after which the panel is switched off.
  engine.runFrames(30);
  EXPECT_FALSE(menu->panelAchie->activeSelf());
  Button& closeButton = *close->getComponent<Button>();
  // Taken before the controller is destroyed, because afterwards the panel can no longer be
  // reached through menu.
  Ref<SceneObject> panel = menu->panelAchie;
  // Destroys the component alone, unlike the calls on menu->object() in other tests, so the UI
  // root and the panel below it live on.
  engine.destroy(*menu);  // the controller goes, its panel stays
  engine.runFrames(1);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(flow->achievementsUpdated.hasListeners()) << "the controller stopped following the achievements";
  closeButton.onClick.raise();  // reaches no destroyed controller (the sanitizer build would tell)
  // Also raised with the controller gone: a subscription left behind would call into a destroyed
  // object here.
  flow->UpdateAchievement(0, 1);
}

TEST(AchievementsMenuSceneTest, TheMainMenusButtonOpensThePanelListingTheShippedPoolUpToItsFirstId8) {
  MenuWorld world;
  MenuUIController* menu = &world.openMenu();
  ASSERT_TRUE(menu->achievementsButton && menu->achievementsButton->activeSelf());
  ASSERT_TRUE(menu->panelAchie);
  EXPECT_FALSE(menu->panelAchie->activeSelf());
  menu->achievementsButton->getComponent<Button>()->onClick.raise();
  EXPECT_TRUE(menu->panelAchie->activeInHierarchy());
  const auto& pool = GameFlowData::instance()->achievementPool;
  // The expected row count is worked out from the pool itself, so the test survives new
  // achievements. If there were no id 8, the loop would stop at the pool's size and expect every
  // definition to be listed.
  size_t firstId8 = 0;
  while (firstId8 < pool.size() && pool[firstId8].achieID != MenuAchievements::kListEndID) ++firstId8;
  EXPECT_EQ(menu->listAchieItems.size(), firstId8);
  // Keeps the comparison above from passing trivially, as it would with 0 rows if the pool began
  // with id 8.
  EXPECT_GT(firstId8, 10u) << "the shipped pool lists its counters before its first id 8";
}

}  // namespace
}  // namespace tumble::test
