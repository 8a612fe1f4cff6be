#pragma once
// A gameplay scene over a real level build: a one-level catalogue whose level file is written for
// the test, the real doll and prop templates from content, a game controller, the time and effects
// managers, an in-game shop to record which placer a tap chose, and a camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameFlowData.h"
#include "game/data/LevelRequest.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/GameTimeManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelTemplates.h"
#include "game/levels/PropTemplates.h"
#include "game/ragdoll/DollTemplates.h"
#include "game/run/GameController.h"
#include "game/ui/IngameShopUI.h"
#include "tests/game/GameGravity.h"

namespace tumble::test {

class LevelWorld {
 public:
  explicit LevelWorld(const std::string& levelJson, Vec3 gravity = gameGravity()) {
    log::setStderr(false);
    Random::shared().setSeed(7);
    dir = std::filesystem::temp_directory_path() / ("tumble-levelworld-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "levels" / "hill.json") << levelJson;
    engine.resources().setContentRoot(TUMBLE_SOURCE_DIR "/content");
    Physics::setGravity(gravity);
    registerDollTemplates(engine, TUMBLE_SOURCE_DIR "/content");
    registerPropTemplates(engine, TUMBLE_SOURCE_DIR "/content");
    std::string props;
    for (int i = 0; i < 10; ++i)
      props += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) +
               R"(, "price": 100, "name": {"en": "P", "zh": "P"}, "template": "prop)" + std::to_string(i) + "\"}";
    std::string text = R"({"startLevel": 0, "levels": [{"levelID": 0, "price": 0, "name": {"en": "H", "zh": "H"},
      "template": "hill"}], "dolls": [{"id": 0, "price": 0, "name": {"en": "D", "zh": "D"}, "template": "doll0"}],
      "vehicles": [], "kits": [], "props": [)" + props + R"(], "achievements": []})";
    ContentProblems problems;
    catalogue = readCatalogue(nlohmann::json::parse(text), "test.json", problems);
    EXPECT_TRUE(catalogue);
    registerLevelTemplates(engine, *catalogue, dir, problems);
    for (auto& p : problems) ADD_FAILURE() << p.text();
    SceneObject& cam = SceneObject::create("Main Camera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
    camera->size = 10;
    SceneObject::create("GameFlowData").addComponent<GameFlowData>(catalogue);
    SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    GameTimeManager& timeManager = SceneObject::create("Time").addComponent<GameTimeManager>();
    particles = &SceneObject::create("Particles").addComponent<GameParticlesManager>();
    shop = &SceneObject::create("PanelShop").addComponent<IngameShopUI>();
    gc = &SceneObject::create("GameController").addComponent<GameController>();
    // As the scene's builder does, the controller is handed the level to play: the start level.
    gc->levelRequest = LevelRequest{*catalogue->findLevel(catalogue->startLevel)};
    timeManager.run = gc;
    gc->gameParticles = particles;
    gc->ingameShopUI = shop;
    engine.runFrames(1);
  }
  ~LevelWorld() {
    log::setStderr(true);
    std::filesystem::remove_all(dir);
  }

  // Dereferences without a check, so it needs a controller that holds a current level.
  Level& level() { return *gc->currentLevel; }
  // Counts 60 frames to the second and adds 0.5 to round to the nearest frame: 0.1 becomes 6.5,
  // cut to 6 frames.
  void seconds(float s) { engine.runFrames(static_cast<int>(s * 60 + 0.5f)); }
  template <class T>
  size_t count() {
    return engine.scenes().findObjectsOfType<T>().size();
  }

  // Declared first and therefore destroyed last, after the catalogue handle. The raw pointers
  // below are borrowed from the scene and are not deleted here.
  Engine engine;
  std::filesystem::path dir;
  std::shared_ptr<const Catalogue> catalogue;
  Camera* camera = nullptr;
  GameController* gc = nullptr;
  GameParticlesManager* particles = nullptr;
  IngameShopUI* shop = nullptr;
};

/// A level file: flat ground along y = 0 from x = -50 to 150, the starts above it, `extra` members
/// appended ("placers": ..., "hazards": ...).
inline std::string flatLevel(const std::string& extra = "") {
  // The members in `extra` must come without a leading comma, because the join adds ", " itself
  // and adds nothing when `extra` is empty.
  return R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": [0, 2.1], "xBound": [20, 40], "yBound": [2, 6],
             "mission": {"type": "Score", "amount": 100, "requireTime": 1, "unlockType": "DOLL", "unlockSID": 1},
             "terrain": [{"box": {"center": [50, -5], "size": [200, 10]}}])" +
         (extra.empty() ? std::string() : ", " + extra) + "}";
}

}  // namespace tumble::test
