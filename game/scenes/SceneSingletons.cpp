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
#include "game/ui/LocalizationManager.h"

namespace tumble {

void placeSceneSingletons() {
  Constant& constant = SceneObject::create("Constant").addComponent<Constant>();
  if (auto* desktop = dynamic_cast<DesktopHost*>(&HostActivity::shared())) constant.isTest = desktop->testMode();
  // The text table's first use stores the channel's language when none is stored yet, before the
  // catalogue below chooses its language pack and before any builder reads a text from it.
  LocalizationManager::GetInstance();
  SceneObject::create("GOAD").addComponent<GOAD>();
  SceneObject::create("GameFlowData").addComponent<GameFlowData>(loadedCatalogue());
  SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
  SceneObject::create("RewardNode").addComponent<RewardNode>();
  SceneObject::create("RewardController").addComponent<RewardController>();
}

}  // namespace tumble
