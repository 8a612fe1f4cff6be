// Replays of runs started where a player starts them: from the menu's level list, in the same
// process the run was played in. The end screen's Replay shows the run again; a replay that goes
// another way is stopped before it is shown, the player is told, its record is put aside and the
// level starts afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <unistd.h>

#include "../ui/MenuWorld.h"
#include "engine/core/Random.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/replay/ReplayLibrary.h"
#include "game/replay/ReplayPresenter.h"
#include "game/replay/ReplayService.h"
#include "game/run/GameController.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/LevelItemUI.h"

namespace tumble::test {
namespace {

struct ReplayJourneyTest : ::testing::Test {
  MenuWorld world;
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("tumble-replay-journey-" + std::to_string(::getpid()));
  std::optional<ReplayResult> result;

  void SetUp() override {
    std::filesystem::remove_all(data);
    ASSERT_TRUE(Prefs::shared().open(data));
    ReplayService::current().OnReplayFinished.add([this](const ReplayResult& r) { result = r; });
  }
  void TearDown() override {
    Prefs::shared().close();
    std::filesystem::remove_all(data);
  }

  bool until(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) world.engine.runFrames(1);
    return done();
  }
  static GameController* gc() { return GameController::instance(); }
  static bool inState(GAMESTATE s) { return gc() && gc()->State() == s; }

  /// Menu, Play, the first level of the list: the gameplay scene's first run is set up.
  void startFromTheLevelList() {
    MenuUIController& menu = world.openMenu();
    menu.ShowLevels();
    menu.lstLevelItem.front()->clickItem();
    ASSERT_TRUE(until([] { return inState(GAMESTATE::PREGAME_READY); }));
  }
  /// Launches after a short stand, plays to the end screen and lets it work the coins out.
  void playARun(float power) {
    world.engine.runFrames(40);
    gc()->startSimulate(power);
    ASSERT_TRUE(until([] { return inState(GAMESTATE::POSTGAME); }));
    world.engine.runFrames(2);
  }
  std::filesystem::path file(const std::string& name) const { return data / "replays" / name; }
};

TEST_F(ReplayJourneyTest, TheSecondRunOfASceneStartedFromTheLevelListReplaysFromTheEndScreen) {
  startFromTheLevelList();
  playARun(0.9f);
  gc()->ClickResetSimulate();
  playARun(0.7f);
  ReplayService& service = ReplayService::current();
  ASSERT_TRUE(service.recorder().lastRun());
  ReplayRecord run = *service.recorder().lastRun();
  EXPECT_EQ(run.run, 2);
  EXPECT_GT(run.tally.total, 0);
  EXPECT_FALSE(run.trail.empty());

  service.replayLastRun();
  ASSERT_TRUE(until([this] { return result.has_value(); }));
  EXPECT_TRUE(result->reproduced) << result->describe();
  EXPECT_TRUE(result->tally.sameScore(run.tally));
  EXPECT_TRUE(service.canReplayLastRun()) << "the replay's end screen offers it again";
}

// Something outside the run drawing from the generator a replay restores (as the loading cover's
// picture once did) makes the replay another run.
struct DrawsFromTheRunsGenerator : Behaviour {
  void update() override { Random::shared().next(); }
};

TEST_F(ReplayJourneyTest, AReplayThatGoesAnotherWayStopsBeforeItIsShownIsToldPutAsideAndTheLevelStartsAfresh) {
  startFromTheLevelList();
  playARun(0.8f);
  ReplayService& service = ReplayService::current();
  ASSERT_TRUE(service.recorder().lastRun());
  ReplayRecord run = *service.recorder().lastRun();
  ASSERT_TRUE(std::filesystem::exists(file("last.replay")));
  ASSERT_TRUE(std::filesystem::exists(file("level-0.best")));

  SceneObject& stray = SceneObject::create("Stray");
  world.engine.dontDestroyOnLoad(stray);
  stray.addComponent<DrawsFromTheRunsGenerator>();
  service.replayLastRun();
  ASSERT_TRUE(until([this] { return result.has_value(); }));
  world.engine.destroy(stray);
  EXPECT_FALSE(result->reproduced);
  EXPECT_GE(result->wentAnotherWayAt, 0);
  EXPECT_LT(result->wentAnotherWayAt, run.launchFrame - ReplayPresenter::kLeadIn)
      << "found while the stand before the launch went by undrawn";

  HostOverlay* overlay = HostOverlay::instance();
  ASSERT_TRUE(overlay && overlay->toast);
  EXPECT_TRUE(overlay->toast->activeSelf());
  EXPECT_EQ(overlay->toastText->text(), selectedLangpack().text("replaynotreproduced"));

  EXPECT_FALSE(std::filesystem::exists(file("last.replay"))) << "the game offers it no more";
  EXPECT_FALSE(std::filesystem::exists(file("level-0.best")));
  std::vector<std::filesystem::path> aside;
  for (const auto& e : std::filesystem::directory_iterator(data / "replays"))
    if (e.path().filename().string().starts_with("unreproduced-")) aside.push_back(e.path());
  ASSERT_EQ(aside.size(), 1u);
  std::string error;
  std::optional<ReplayRecord> kept = loadReplayFile(aside.front().string(), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(*kept, run);
  EXPECT_FALSE(service.canReplayLastRun());

  // The level again, as the player's own.
  ASSERT_TRUE(until([] { return inState(GAMESTATE::PREGAME_READY) && !gc()->replaying; }, 600));
  playARun(0.8f);
  EXPECT_TRUE(service.canReplayLastRun()) << "the new run can be shown again";
}

}  // namespace
}  // namespace tumble::test
