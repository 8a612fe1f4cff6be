#include "game/scenes/GameplayScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/GameTimeManager.h"
#include "game/fx/IngameCamera.h"
#include "game/host/Constant.h"
#include "game/scenes/GameContent.h"
#include "game/ui/CountLabel.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/ItemChangeNameManager.h"
#include "game/ui/PanelMission.h"

namespace tumble {

namespace {

SceneObject& hiddenChild(const char* name, Transform& parent) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.setActive(false);
  return o;
}

void buildGameplay(Scene&) {
  SceneObject::create("GameFlowData").addComponent<GameFlowData>(loadedCatalogue());
  SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
  SceneObject::create("Constant").addComponent<Constant>();

  SceneObject& cameraObject = SceneObject::create("Main Camera");
  cameraObject.transform().setPosition({0, 8, -10});
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.size = 10;
  IngameCamera& iCamera = cameraObject.addComponent<IngameCamera>();

  SceneObject& managers = SceneObject::create("GameManagers");
  managers.addComponent<GameTimeManager>();
  GameParticlesManager& particles = managers.addComponent<GameParticlesManager>();
  managers.addComponent<ItemChangeNameManager>();

  SceneObject& ui = SceneObject::create("UI Root");
  Transform& uiT = ui.transform();
  SceneObject& propsButton = SceneObject::create("PropsButton", &uiT);
  SceneObject& useKitButton = hiddenChild("UseKitButton", uiT);
  SceneObject& ejectButton = hiddenChild("EjectButton", uiT);
  CountLabel& count = hiddenChild("CountLabel", uiT).addComponent<CountLabel>();
  SceneObject& rateDialog = hiddenChild("RateDialog", uiT);
  IngameShopUI& shop = hiddenChild("PanelShop", uiT).addComponent<IngameShopUI>();
  PanelMission& mission = hiddenChild("PanelMission", uiT).addComponent<PanelMission>();

  SceneObject& controllerObject = SceneObject::create("GameController");
  GameController& gc = controllerObject.addComponent<GameController>();
  gc.propsButton = &propsButton;
  gc.useKitButton = &useKitButton;
  gc.ejectButton = &ejectButton;
  gc.iCamera = &iCamera;
  gc.gameParticles = &particles;
  gc.UIs = &ui;
  gc.pMission = &mission;
  gc.rateDialog = &rateDialog;
  gc.ingameShopUI = &shop;
  gc.lbCount = &count;
}

}  // namespace

void registerGameplayScene(Engine& engine) { engine.scenes().registerScene(kGameplayScene, buildGameplay); }

}  // namespace tumble
