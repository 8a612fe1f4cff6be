/*
 * Gives each service its own scene object and component, in a fixed order. Constant and
 * LocalizationStart come first because GameFlowData is handed the loaded catalogue, whose language
 * pack depends on the stored language.
 */
#include "game/scenes/SceneSingletons.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/host/GOAD.h"
#include "game/host/RewardController.h"
#include "game/host/RewardNode.h"
#include "game/scenes/GameContent.h"
#include "game/ui/LocalizationStart.h"

namespace tumble {

void placeSceneSingletons() {
  Constant& constant = SceneObject::create("Constant").addComponent<Constant>();
  // Test mode exists only on a desktop host; with another host the cast yields null and isTest
  // keeps its default.
  if (auto* desktop = dynamic_cast<DesktopHost*>(&HostActivity::shared())) constant.isTest = desktop->testMode();
  constant.object().addComponent<LocalizationStart>();
  SceneObject::create("GOAD").addComponent<GOAD>();
  SceneObject::create("GameFlowData").addComponent<GameFlowData>(loadedCatalogue());
  SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
  SceneObject::create("RewardNode").addComponent<RewardNode>();
  SceneObject::create("RewardController").addComponent<RewardController>();
}

}  // namespace tumble
