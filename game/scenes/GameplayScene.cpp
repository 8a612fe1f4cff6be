#include "game/scenes/GameplayScene.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/core/InRun.h"
#include "game/data/GameFlowData.h"
#include "game/data/LevelRequest.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/GameTimeManager.h"
#include "game/fx/IngameCamera.h"
#include "game/ragdoll/DollSpeedTrail.h"
#include "game/replay/ReplayService.h"
#include "game/run/BestMark.h"
#include "game/run/GameController.h"
#include "game/run/HitStop.h"
#include "game/run/SoundBed.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayHud.h"
#include "game/scenes/SceneSingletons.h"
#include "game/scenes/ShopPanels.h"
#include "game/ui/ItemChangeNameManager.h"
#include "game/ui/ItemLook.h"

namespace tumble {

namespace {

// What the scene's load asked to play; a load that asked for nothing (a replay file, a test)
// plays the catalogue's level.
std::optional<LevelRequest> levelRequestOf(const Scene& scene) {
  if (const LevelRequest* asked = scene.request<LevelRequest>()) return *asked;
  GameFlowData* data = GameFlowData::instance();
  if (data && data->levelTemplate) return LevelRequest{*data->levelTemplate};
  return std::nullopt;
}

void buildGameplay(Scene& scene) {
  placeSceneSingletons();

  SceneObject& cameraObject = SceneObject::create("Main Camera");
  cameraObject.transform().setPosition({0, 8, -10});
  Camera& camera = cameraObject.addComponent<Camera>();
  // The follow camera settles at 2.1 times this base size with the doll at rest in front of it.
  camera.size = 5;
  IngameCamera& iCamera = cameraObject.addComponent<IngameCamera>();

  SceneObject& managers = SceneObject::create("GameManagers");
  managers.addComponent<GameTimeManager>();
  GameParticlesManager& particles = managers.addComponent<GameParticlesManager>();
  managers.addComponent<ItemChangeNameManager>();
  managers.addComponent<HitStop>();
  // Behind the doll's pictures (order 5), over the ground (-20).
  managers.addComponent<DollSpeedTrail>().sortingOrder = 2;
  // Over the ground (-20), behind the hazards (30) and the doll.
  managers.addComponent<BestMark>().sortingOrder = -10;

  SceneObject& controllerObject = SceneObject::create("GameController");
  GameController& gc = controllerObject.addComponent<GameController>();
  gc.levelRequest = levelRequestOf(scene);
  gc.iCamera = &iCamera;
  iCamera.gc = &gc;
  iCamera.cam = &camera;
  // The one source every blast plays its sound on (bomb kits, explosives).
  gc.explodeAudio = &SceneObject::create("ExplodeAudio", &managers.transform()).addComponent<AudioSource>();
  managers.addComponent<SoundBed>();
  gc.gameParticles = &particles;
  Transform& uiRoot = buildGameplayHud(gc);
  buildShopPanels(gc, uiRoot);
  // Everything built here that belongs to the run is handed it; the run hands it on to what it
  // creates.
  InRun::hand(managers, &gc);
  InRun::hand(uiRoot.object(), &gc);
  // Every run is recorded; an armed replay plays in this scene.
  ReplayService::current().attach(gc);
}

}  // namespace

void registerGameplayScene(Engine& engine) {
  // A load from the menu makes the in-game shop's pictures on the way, one item a frame.
  engine.scenes().registerScene(kGameplayScene, buildGameplay, itemLookPreparation(loadedCatalogue()));
}

}  // namespace tumble
