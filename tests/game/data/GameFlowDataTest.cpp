/*
 * Builds catalogues in memory, hands them to a GameFlowData component and checks what the
 * component makes of them: a level list sorted by price, a pool for each shop category and a
 * chosen start level. One test loads the same scene twice to show that the first component stays
 * and keeps its state. The achievement tests add the player's data beside the component. They feed
 * progress by id and read the result back from the stored preferences, where a record is written
 * as progress, a colon and a state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/InstantiateObject.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble::test {
namespace {

struct LevelRow {
  const char* name;
  int price;
};

std::shared_ptr<Catalogue> catalogueOf(const std::vector<LevelRow>& levels) {
  auto c = std::make_shared<Catalogue>();
  int id = 0;
  // Ids count up from 0 in the order given, so an entry's id still tells its authored place after
  // the sort.
  for (const LevelRow& l : levels) c->levels.push_back({id++, l.price, l.name, l.name, std::string("level") + l.name, {}, false});
  return c;
}

std::vector<std::string> namesOf(const GameFlowData& flow) {
  std::vector<std::string> out;
  for (const LevelEntry* l : flow.levelList) out.push_back(l->levelName);
  return out;
}

// Each test gets its own engine. Log output to stderr is off while a test runs and is turned on
// again for the tests after it.
struct GameFlowDataTest : ::testing::Test {
  Engine engine;
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

// The first case shows the order for equal prices. Comparing each place with the later ones and
// swapping on a strictly lower price turns A, zero, B, hundred into zero, A, B, hundred and then
// into zero, hundred, B, A. A stable sort would leave A before B.
TEST_F(GameFlowDataTest, LevelsAreSortedByPriceOnCreationWithTheExchangeSortsOrderForEqualPrices) {
  struct Case {
    std::vector<LevelRow> authored;
    std::vector<std::string> shown;
  };
  for (const Case& c : std::vector<Case>{
           {{{"A", 300}, {"zero", 0}, {"B", 300}, {"hundred", 100}}, {"zero", "hundred", "B", "A"}},
           {{{"only", 500}}, {"only"}},
           {{}, {}},
           {{{"e", 5}, {"d", 4}, {"c", 3}, {"b", 2}, {"a", 1}}, {"a", "b", "c", "d", "e"}},
           {{{"x", 0}, {"y", 0}, {"z", 0}}, {"x", "y", "z"}},
           {{{"hidden", -1}, {"free", 0}, {"dear", 900}}, {"hidden", "free", "dear"}},
       }) {
    // Several components come to exist side by side here. No frame runs in between, so the checks
    // use the returned reference and not the shared instance.
    auto& flow = SceneObject::create("Catalogue").addComponent<GameFlowData>(catalogueOf(c.authored));
    EXPECT_EQ(namesOf(flow), c.shown);
    flow.SortLevels();  // sorting a sorted list changes nothing
    EXPECT_EQ(namesOf(flow), c.shown);
  }
}

TEST_F(GameFlowDataTest, TheFirstCopySurvivesScenesAndKeepsItsHandOverState) {
  auto catalogue = catalogueOf({{"A", 300}, {"B", 0}});
  // The scene builds its own component on each load, so the second load brings a rival to the
  // first one.
  engine.scenes().registerScene("menu", [catalogue](Scene&) {
    SceneObject::create("Catalogue").addComponent<GameFlowData>(catalogue);
  });
  engine.scenes().load("menu");
  engine.runFrames(1);
  GameFlowData* first = GameFlowData::instance();
  ASSERT_NE(first, nullptr);
  first->simulateCount = 4;
  first->loadLevelsList = true;
  // The list is sorted by price, so its last entry is A at 300.
  first->levelTemplate = first->levelList.back();

  engine.scenes().load("menu");
  engine.runFrames(2);  // the copy's removal takes effect at the end of the frame after the load
  EXPECT_EQ(GameFlowData::instance(), first);
  EXPECT_EQ(engine.scenes().findObjectsOfType<GameFlowData>().size(), 1u);
  EXPECT_EQ(first->simulateCount, 4);
  EXPECT_TRUE(first->loadLevelsList);
  EXPECT_EQ(first->levelTemplate->levelName, "A");
}

TEST_F(GameFlowDataTest, PoolsByCategoryAndTheStartLevel) {
  auto c = catalogueOf({{"first", 0}, {"second", 200}});
  // The level "second" has id 1 and also stands at place 1 of the sorted list.
  c->startLevel = 1;
  // The ids have gaps, so place 2 of the pool holds id 7: a pool is read by place, not by id.
  for (int id : {0, 3, 7}) {
    auto item = std::make_unique<InstantiateObject>();
    item->id = id;
    item->templateName = "vehicle" + std::to_string(id);
    c->vehicles.push_back(std::move(item));
  }
  auto& flow = SceneObject::create("Catalogue").addComponent<GameFlowData>(c);
  // Addresses are compared, so pool must hand out the component's own container and not a copy.
  // Coins and levels have no pool and give null, which a caller has to expect.
  ASSERT_EQ(flow.pool(SHOP_TYPE::VEHICLE), &flow.vehiclePool);
  EXPECT_EQ(flow.pool(SHOP_TYPE::DOLL), &flow.dollPool);
  EXPECT_EQ(flow.pool(SHOP_TYPE::KIT), &flow.kitPool);
  EXPECT_EQ(flow.pool(SHOP_TYPE::PROP), &flow.propPool);
  EXPECT_EQ(flow.pool(SHOP_TYPE::COIN), nullptr);
  EXPECT_EQ(flow.pool(SHOP_TYPE::LEVEL), nullptr);
  ASSERT_EQ(flow.vehiclePool.size(), 3u);
  EXPECT_EQ(flow.vehiclePool[2]->templateName, "vehicle7");
  ASSERT_NE(flow.levelTemplate, nullptr);
  EXPECT_EQ(flow.levelTemplate->levelName, "second");

  // Without a catalogue the list is empty and the start level is null.
  auto& empty = SceneObject::create("Empty").addComponent<GameFlowData>();
  EXPECT_TRUE(empty.levelList.empty());
  EXPECT_EQ(empty.levelTemplate, nullptr);
}

// Two definitions share id 2 but differ in target, prize and record name, so a test can tell
// whether a feed reaches both.
struct AchievementFeedTest : GameFlowDataTest {
  GameFlowData* flow = nullptr;
  PlayerPersistentData* data = nullptr;
  void SetUp() override {
    // The override replaces the base SetUp, so it has to be called here or the log would stay on.
    GameFlowDataTest::SetUp();
    auto c = std::make_shared<Catalogue>();
    c->achievements = {{2, 10, 100, "bonesA"}, {2, 3, 200, "bonesB"}, {5, 10, 300, "flips"},
                       {7, 1'000'000, 0, "coins"}};
    flow = &SceneObject::create("Catalogue").addComponent<GameFlowData>(c);
    data = &SceneObject::create("PlayerData").addComponent<PlayerPersistentData>();
  }
  // The fallback text tells a record that was never written from one that is stored.
  std::string record(const char* key) { return Prefs::shared().getString(key, "<absent>"); }
};

TEST_F(AchievementFeedTest, AFeedAdvancesEveryDefinitionOfItsId) {
  int updates = 0;
  flow->achievementsUpdated.add([&] { ++updates; });
  flow->UpdateAchievement(2, 3);  // a run with 3 broken bones
  EXPECT_EQ(record("bonesA"), "3:0");
  EXPECT_EQ(record("bonesB"), "3:1") << "its target of 3 is reached";
  EXPECT_EQ(record("flips"), "<absent>");
  flow->UpdateAchievement(42, 5);  // no definition carries it
  EXPECT_EQ(updates, 2);
  // A reached target (state 1) does not count as complete. The count rises once the prize is taken
  // (state 2), as the next test shows.
  EXPECT_EQ(flow->CountComplete(), 0);
}

TEST_F(AchievementFeedTest, TakingAPrizePaysEveryFinishedDefinitionOfItsIdAndCountsIt) {
  // 10 reaches both targets, 10 and 3. The progress is stored as fed and not cut to the target,
  // hence "10:2" for bonesB as well.
  flow->UpdateAchievement(2, 10);
  data->Coin(1000);
  flow->TakeAchievement(2);
  // The balance of 1000 grows by both prizes, 100 and 200.
  EXPECT_EQ(data->Coin(), 1300);
  EXPECT_EQ(record("bonesA"), "10:2");
  EXPECT_EQ(record("bonesB"), "10:2");
  EXPECT_EQ(flow->CountComplete(), 2);
  EXPECT_EQ(record("coins"), "300:0") << "the prizes rise the balance through Coin (1000 from the starting 20000 is no rise)";
}

}  // namespace
}  // namespace tumble::test
