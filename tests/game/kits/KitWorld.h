/*
 * Sets up a complete run through the game's own controller, so that tests can press the kit button
 * and look at the physics, effects, camera and sound that result. The constructor clears the state
 * shared between tests, registers the templates, reads a small catalogue, creates the managers and
 * connects them to the controller, then runs one frame in which the doll and the chosen kit come
 * into being. A test normally calls `launch`, then `gc->UseKit()`, and lets time pass with
 * `seconds`. The helpers ask the controller for the doll and kit each time, so they follow a reset
 * or a destroyed kit.
 */
#pragma once
// A small gameplay scene for kits, the camera and the effects: the real doll, effect and kit
// templates from content, a game controller over a catalogue with the three kits, the time and
// effects managers, the follow camera, a use-kit button and an explosion sound source, on flat
// ground (the game's gravity) or in empty space with the doll at (0, 50).
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/GameFlowData.h"
#include "game/data/LevelRequest.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/EffectTemplates.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/GameTimeManager.h"
#include "game/fx/IngameCamera.h"
#include "game/kits/Kit.h"
#include "game/kits/KitTemplates.h"
#include "game/levels/Level.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/DollTemplates.h"
#include "game/ragdoll/Ground.h"
#include "game/run/GameController.h"
#include "tests/game/GameGravity.h"
#include "tests/TestContent.h"

namespace tumble::test {

// Decides the gravity, the starting height of the doll and whether there is a floor at all.
enum class KitLevel { Ground, Space };

class KitWorld {
 public:
  // The default `kitId` of -1 matches no catalogue entry, so the doll starts without a kit.
  explicit KitWorld(KitLevel level = KitLevel::Space, int kitId = -1) {
    log::setStderr(false);
    Random::shared().setSeed(7);
    Prefs::shared().deleteAll();
    engine.resources().setContentRoot(kContent);
    // Gravity is global and outlives a world, so it is set for empty space too; otherwise the
    // value from an earlier test would remain.
    Physics::setGravity(level == KitLevel::Space ? Vec3{} : gameGravity());
    EXPECT_EQ(registerDollTemplates(engine, kContent), 8);
    EXPECT_GE(registerEffectTemplates(engine, kContent), 6);
    EXPECT_EQ(registerKitTemplates(engine, kContent), 3);
    std::string text = R"({"startLevel": 0, "levels": [{"levelID": 0, "price": 0, "name": {"en": "T", "zh": "T"},
      "template": "testLevel"}], "dolls": [{"id": 0, "price": 0, "name": {"en": "D", "zh": "D"}, "template": "doll0"}],
      "vehicles": [], "props": [], "achievements": [], "kits": [
      {"id": 0, "price": 1500, "name": {"en": "Missile", "zh": "导弹"}, "template": "kit0"},
      {"id": 1, "price": 2500, "name": {"en": "Pinwheel", "zh": "风车"}, "template": "kit1"},
      {"id": 2, "price": 4000, "name": {"en": "Bomb", "zh": "炸弹"}, "template": "kit2"}]})";
    ContentProblems problems;
    catalogue = readCatalogue(nlohmann::json::parse(text), "test.json", problems);
    EXPECT_TRUE(catalogue);
    // `level` is captured by value because the factory runs after this line and again when a test
    // resets the run, by which time the constructor has returned.
    engine.templates().add("testLevel", {}, [level](const nlohmann::json&, Transform* parent) -> SceneObject& {
      SceneObject& root = SceneObject::create("TestLevel", parent);
      Level& lv = root.addComponent<Level>();
      SceneObject& vs = SceneObject::create("VehicleSpawn", &root.transform());
      SceneObject& ns = SceneObject::create("NoVehicleSpawn", &root.transform());
      ns.transform().setLocalPosition({0, level == KitLevel::Space ? 50.0f : 1.96f, 0});
      lv.vehicleSpawn = &vs;
      lv.noVehicleSpawn = &ns;
      if (level == KitLevel::Ground) {
        SceneObject& floor = SceneObject::create("Terrain", &root.transform());
        // The box is 10 high and centred at y = -5, which puts the walking surface at exactly y =
        // 0.
        floor.transform().setLocalPosition({0, -5, 0});
        floor.addComponent<BoxCollider>(Vec3{400, 10, 4});
        floor.addComponent<Ground>();
      }
      return root;
    });
    SceneObject::create("GameFlowData").addComponent<GameFlowData>(catalogue);
    SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    time = &SceneObject::create("Time").addComponent<GameTimeManager>();
    particles = &SceneObject::create("Particles").addComponent<GameParticlesManager>();
    SceneObject& cameraObject = SceneObject::create("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    camera = &cameraObject.addComponent<Camera>();
    camera->size = 10;
    iCamera = &cameraObject.addComponent<IngameCamera>();
    useKitButton = &SceneObject::create("UseKitButton");
    useKitButton->setActive(false);
    explodeAudio = &SceneObject::create("ExplodeAudio").addComponent<AudioSource>();
    gc = &SceneObject::create("GameController").addComponent<GameController>();
    // As the scene's builder does, the controller is handed the level to play: the start level.
    gc->levelRequest = LevelRequest{*catalogue->findLevel(catalogue->startLevel)};
    gc->iCamera = iCamera;
    gc->gameParticles = particles;
    gc->useKitButton = useKitButton;
    gc->explodeAudio = explodeAudio;
    // Like the other assignments to the controller, this must come before the first frame, which
    // creates the kit from it.
    gc->lastKitID = kitId;
    iCamera->gc = gc;
    time->run = gc;
    engine.runFrames(1);
  }
  ~KitWorld() { log::setStderr(true); }

  Doll& doll() { return *gc->currentDoll; }
  DollPart& part(const char* name) { return doll().getPart(name); }
  // Null when no kit was chosen and after the kit has blown up, so tests check it before use.
  Kit* kit() { return gc->currentKit.get(); }
  template <class T>
  T& kitAs() {
    // The cast fails with a message if the kit is of another kind. The returned reference is valid
    // only as long as the kit exists.
    T* k = dynamic_cast<T*>(kit());
    EXPECT_TRUE(k) << "the chosen kit is of another kind";
    return *k;
  }
  void launch(float power = 0) { gc->startSimulate(power); }
  // One second is 60 frames. Adding 0.5 rounds to the nearest frame, so a product that falls just
  // below a whole number, such as 107.99 for 1.8 s, still gives 108.
  void seconds(float s) { engine.runFrames(static_cast<int>(s * 60 + 0.5f)); }
  /// Effects now alive made from `templateName`.
  int effectsNamed(const std::string& templateName) {
    int n = 0;
    // Destroyed effects leave empty entries in the list, which are skipped here.
    for (auto& e : particles->instantiatedPaticles)
      if (e && e->name() == templateName) ++n;
    return n;
  }
  /// Sum of mass × vertical velocity over the doll's parts and the kit.
  float upwardMomentum() {
    float sum = 0;
    for (auto& p : doll().partOrder)
      if (p && p->rigidbody) sum += p->rigidbody->mass() * p->rigidbody->velocity().y;
    // The kit counts while it exists, so values from before and after it blows up cannot be
    // compared.
    if (kit() && kit()->rigidbody) sum += kit()->rigidbody->mass() * kit()->rigidbody->velocity().y;
    return sum;
  }

  Engine engine;
  std::shared_ptr<const Catalogue> catalogue;
  // These pointers own nothing; they refer to components and objects in the engine's scene.
  GameController* gc = nullptr;
  GameTimeManager* time = nullptr;
  GameParticlesManager* particles = nullptr;
  Camera* camera = nullptr;
  IngameCamera* iCamera = nullptr;
  SceneObject* useKitButton = nullptr;
  AudioSource* explodeAudio = nullptr;
};

}  // namespace tumble::test
