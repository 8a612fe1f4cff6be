// The level a gameplay scene plays: the one its load asked for, handed to the run as the scene is
// built, never read back from the catalogue's field afterwards.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "game/data/Catalogue.h"
#include "game/data/GameFlowData.h"
#include "game/levels/Level.h"
#include "game/replay/ReplayService.h"
#include "game/run/GameController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/LoadUIAsync.h"
#include "tests/game/StandInClips.h"

namespace tumble::test {
namespace {

struct GameplaySceneTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    log::setStderr(false);
    Random::shared().setSeed(1);
    Prefs::shared().deleteAll();
    ContentProblems problems;
    loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems, TUMBLE_BINARY_DIR "/content/sounds");
    addStandInClips(engine.resources());
    registerGameplayScene(engine);
  }
  void TearDown() override { log::setStderr(true); }

  const LevelEntry& level(int id) { return *loadedCatalogue()->findLevel(id); }
  // The controller of the scene once its first run is ready, or null.
  GameController* ready() {
    for (int i = 0; i < 600; ++i) {
      GameController* gc = GameController::instance();
      if (gc && gc->State() == GAMESTATE::PREGAME_READY) return gc;
      engine.runFrames(1);
    }
    return nullptr;
  }
  // Runs until the scene asked for has replaced the one playing (the loader's cover takes frames).
  void reloaded() {
    Ref<GameController> playing(GameController::instance());
    for (int i = 0; i < 600 && playing; ++i) engine.runFrames(1);
    EXPECT_FALSE(playing);
  }
  int spawnedLevel() {
    GameController* gc = ready();
    return gc && gc->currentLevel ? gc->currentLevel->levelID : -1;
  }
};

TEST_F(GameplaySceneTest, TheSceneSpawnsTheLevelItsLoadAskedForEvenOnceTheEntryAskedWithIsGone) {
  {
    LevelEntry asked = level(4);
    playLevel(asked);
  }
  EXPECT_EQ(spawnedLevel(), 4);
  GameController* gc = ready();
  ASSERT_TRUE(gc && gc->levelRequest);
  EXPECT_EQ(gc->levelRequest->level.templateName, level(4).templateName);
  GameFlowData* flow = GameFlowData::instance();
  ASSERT_TRUE(flow && flow->levelTemplate);
  EXPECT_EQ(flow->levelTemplate->levelID, loadedCatalogue()->startLevel) << "the level select's field is its own";

  // The next load (behind the cover the scene has placed) asks for another level.
  playLevel(level(7));
  reloaded();
  EXPECT_EQ(spawnedLevel(), 7);
}

TEST_F(GameplaySceneTest, ALoadThatAsksForNothingPlaysTheCatalogueLevelAndAReplayPlaysItsRecordsLevel) {
  engine.scenes().load(kGameplayScene);
  EXPECT_EQ(spawnedLevel(), loadedCatalogue()->startLevel);

  ReplayRecord record;
  record.level = 2;
  ReplayService::current().replayer().arm(record);
  playLevel(level(9));
  reloaded();
  EXPECT_EQ(spawnedLevel(), 2) << "a replay plays the level it was recorded on";
  ReplayService::current().replayer().cancel();
}

}  // namespace
}  // namespace tumble::test
