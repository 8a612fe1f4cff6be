#pragma once
// A gameplay scene reduced to what the screens need: a catalogue of three levels and a vehicle,
// player data, a controller on a flat level whose id and unlock mission a test chooses before the
// first frame, and the full in-game interface built as the game builds it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameFlowData.h"
#include "game/data/LevelRequest.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/GameTimeManager.h"
#include "game/levels/Level.h"
#include "game/run/GameController.h"
#include "game/scenes/GameplayHud.h"
#include "game/vehicles/Vehicle.h"

namespace tumble::test {

inline const char* kHudCatalogue = R"({
  "startLevel": 0,
  "levels": [{"levelID": 0, "price": 0, "name": {"en": "Flat", "zh": "平地"}, "template": "flat"},
             {"levelID": 3, "price": 500, "name": {"en": "Hills", "zh": "山"}, "template": "flat"},
             {"levelID": 5, "price": 900, "name": {"en": "Ramp", "zh": "坡"}, "template": "flat"}],
  "dolls": [{"id": 0, "price": 0, "name": {"en": "Dummy", "zh": "假人"}, "template": "noDoll"}],
  "vehicles": [{"id": 3, "price": 10, "name": {"en": "Sled", "zh": "雪橇"}, "template": "sled"}],
  "kits": [],
  "props": [],
  "achievements": []
})";

struct HudWorld : ::testing::Test {
  Engine engine;
  std::shared_ptr<const Catalogue> catalogue;
  GameFlowData* data = nullptr;
  PlayerPersistentData* player = nullptr;
  GameController* gc = nullptr;
  /// The level the first frame spawns.
  int levelID = 0;
  int levelPrice = 0;
  UnlockMission mission;

  void SetUp() override {
    log::setStderr(false);
    engine.resources().setContentRoot(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content");
    ContentProblems problems;
    catalogue = readCatalogue(nlohmann::json::parse(kHudCatalogue), "test.json", problems);
    ASSERT_TRUE(catalogue);
    engine.templates().add("flat", {}, [this](const nlohmann::json&, Transform* parent) -> SceneObject& {
      SceneObject& root = SceneObject::create("Flat", parent);
      Level& level = root.addComponent<Level>();
      level.levelID = levelID;
      level.price = levelPrice;
      level.specialUnlock = mission;
      level.vehicleSpawn = &SceneObject::create("VehicleSpawn", &root.transform());
      level.noVehicleSpawn = &SceneObject::create("NoVehicleSpawn", &root.transform());
      return root;
    });
    engine.templates().add("sled", {}, [](const nlohmann::json&, Transform* parent) -> SceneObject& {
      SceneObject& o = SceneObject::create("V", parent);
      o.addComponent<Vehicle>().prefix = "Sled";
      return o;
    });
    data = &SceneObject::create("GameFlowData").addComponent<GameFlowData>(catalogue);
    player = &SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    GameTimeManager& timeManager = SceneObject::create("Time").addComponent<GameTimeManager>();
    gc = &SceneObject::create("GameController").addComponent<GameController>();
    // As the scene's builder does, the controller is handed the level to play: the start level.
    gc->levelRequest = LevelRequest{*catalogue->findLevel(catalogue->startLevel)};
    timeManager.run = gc;
    buildGameplayHud(*gc);
  }
  void TearDown() override { log::setStderr(true); }

  /// Spawns the level and starts the first run.
  void begin() { engine.runFrames(1); }

  /// Steps until `done` or `maxFrames`; true when done.
  bool runUntil(const std::function<bool()>& done, int maxFrames = 1200) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine.runFrames(1);
    return done();
  }

  SceneObject* find(const std::string& path) {
    return engine.scenes().active().find(path);
  }
};

}  // namespace tumble::test
