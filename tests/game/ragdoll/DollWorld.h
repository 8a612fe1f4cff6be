#pragma once
// A small gameplay scene for the doll: the real doll templates from content, a game controller
// over a one-level catalogue, the time and effects managers, and a test level: flat ground (a
// long box) with a ramp, or empty space. Gravity as the game's world settings give it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/platform/Prefs.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameFlowData.h"
#include "game/data/LevelRequest.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/EffectTemplates.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/GameTimeManager.h"
#include "game/levels/Level.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/DollTemplates.h"
#include "game/ragdoll/Ground.h"
#include "game/run/GameController.h"
#include "tests/game/GameGravity.h"
#include "tests/game/StandInClips.h"

namespace tumble::test {

enum class TestLevel { Ground, Space };

/// Height of the hip above the platform when the doll stands on it (its feet just clear of it).
inline constexpr float kStandingHip = 12 + 1.96f;

/// A static piece of terrain that counts as ground.
inline SceneObject& terrainBox(Transform& level, Vec2 center, Vec2 size, float angle = 0) {
  SceneObject& o = SceneObject::create("Terrain", &level);
  o.transform().setLocalPosition(Vec3(center));
  o.transform().setLocalEulerAngles({0, 0, angle});
  o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4});
  o.addComponent<Ground>();
  return o;
}

inline SceneObject& terrainPolygon(Transform& level, std::vector<Vec2> points) {
  SceneObject& o = SceneObject::create("Terrain", &level);
  o.addComponent<PolygonCollider>(std::move(points), 4.0f);
  o.addComponent<Ground>();
  return o;
}

class DollWorld {
 public:
  explicit DollWorld(TestLevel level = TestLevel::Ground, int dollId = 0, uint64_t seed = 1) {
    log::setStderr(false);
    Random::shared().setSeed(seed);
    engine.resources().setContentRoot(TUMBLE_SOURCE_DIR "/content");
    addStandInClips(engine.resources());
    Physics::setGravity(level == TestLevel::Space ? Vec3{} : gameGravity());
    EXPECT_EQ(registerDollTemplates(engine, TUMBLE_SOURCE_DIR "/content"), 8);
    registerEffectTemplates(engine, TUMBLE_SOURCE_DIR "/content");  // dust, and the blood the doll's replace
    std::string dolls;
    for (int i = 0; i < 8; ++i)
      dolls += std::string(i ? "," : "") + R"({"id": )" + std::to_string(i) +
               R"(, "price": 0, "name": {"en": "D", "zh": "D"}, "template": "doll)" + std::to_string(i) + "\"}";
    std::string text = R"({"startLevel": 0, "levels": [{"levelID": 0, "price": 0, "name": {"en": "T", "zh": "T"},
      "template": "testLevel"}], "dolls": [)" + dolls + R"(], "vehicles": [], "kits": [], "props": [], "achievements": []})";
    ContentProblems problems;
    catalogue = readCatalogue(nlohmann::json::parse(text), "test.json", problems);
    EXPECT_TRUE(catalogue);
    engine.templates().add("testLevel", {}, [level](const nlohmann::json&, Transform* parent) -> SceneObject& {
      SceneObject& root = SceneObject::create("TestLevel", parent);
      Level& lv = root.addComponent<Level>();
      SceneObject& vs = SceneObject::create("VehicleSpawn", &root.transform());
      vs.transform().setLocalPosition({0, 2.3f, 0});
      SceneObject& ns = SceneObject::create("NoVehicleSpawn", &root.transform());
      ns.transform().setLocalPosition({2, level == TestLevel::Space ? 50.0f : kStandingHip, 0});
      lv.vehicleSpawn = &vs;
      lv.noVehicleSpawn = &ns;
      if (level == TestLevel::Ground) {
        terrainBox(root.transform(), {-10, 6}, {40, 12});   // the start platform, top at y = 12
        terrainPolygon(root.transform(), {{10, 12}, {10, 0}, {50, 0}});  // the slope
        terrainBox(root.transform(), {70, -5}, {240, 10});  // flat ground, top at y = 0
        terrainPolygon(root.transform(), {{100, 0}, {112, 0}, {112, 3.5f}});  // a ramp
        terrainBox(root.transform(), {128, 3}, {2, 6});     // a low wall
      }
      return root;
    });
    SceneObject::create("GameFlowData").addComponent<GameFlowData>(catalogue);
    SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    GameTimeManager& timeManager = SceneObject::create("Time").addComponent<GameTimeManager>();
    particles = &SceneObject::create("Particles").addComponent<GameParticlesManager>();
    SceneObject& eject = SceneObject::create("EjectButton");
    gc = &SceneObject::create("GameController").addComponent<GameController>();
    // As the scene's builder does, the controller is handed the level to play: the start level.
    gc->levelRequest = LevelRequest{*catalogue->findLevel(catalogue->startLevel)};
    timeManager.run = gc;
    gc->ejectButton = &eject;
    gc->gameParticles = particles;
    gc->lastDollID = dollId;
    engine.runFrames(1);
  }
  ~DollWorld() { log::setStderr(true); }

  Doll& doll() { return *gc->currentDoll; }
  DollPart& part(const char* name) { return doll().getPart(name); }
  Score& score() { return gc->score; }

  void launch(float power) { gc->startSimulate(power); }
  /// Steps until the run ends or `maxSeconds` of game time pass; returns the game seconds it ran.
  float runToEnd(float maxSeconds = 100) {
    float start = Time::time();
    while (gc->State() == GAMESTATE::SIMULATING && Time::time() - start < maxSeconds) engine.runFrames(1);
    return Time::time() - start;
  }
  void seconds(float s) { engine.runFrames(static_cast<int>(s * 60 + 0.5f)); }

  Engine engine;
  std::shared_ptr<const Catalogue> catalogue;
  GameController* gc = nullptr;
  GameParticlesManager* particles = nullptr;
};

}  // namespace tumble::test
