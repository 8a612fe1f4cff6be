#pragma once
// The real gameplay scene over the real content, with its shop: lists are opened the way the
// HUD's buttons and the prop placers open them, and entries are tapped through their handlers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/data/Catalogue.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/levels/Level.h"
#include "game/levels/PropPlacer.h"
#include "game/run/GameController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopItemUI.h"

namespace tumble::test {

class ShopWorld {
 public:
  /// `beforeScene` runs once the engine exists, before the scene is loaded (a store build's host).
  explicit ShopWorld(const std::function<void()>& beforeScene = {}) {
    log::setStderr(false);
    if (beforeScene) beforeScene();
    ContentProblems problems;
    loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems);
    registerGameplayScene(engine);
    engine.scenes().load(kGameplayScene);
    for (int i = 0; i < 300 && !ready(); ++i) engine.runFrames(1);
    EXPECT_TRUE(ready());
  }
  ~ShopWorld() { log::setStderr(true); }

  bool ready() const {
    // The instance is tested first because this is called before the first frame has run.
    return GameController::instance() && GameController::instance()->State() == GAMESTATE::PREGAME_READY;
  }
  GameController& gc() { return *GameController::instance(); }
  PlayerPersistentData& data() { return *PlayerPersistentData::instance(); }
  Prefs& prefs() { return Prefs::shared(); }
  IngameShopUI& shop() { return *gc().ingameShopUI; }
  SceneObject& grid() { return *engine.scenes().active().find(ShopCoinUI::kShopGridPath); }
  size_t entries() { return grid().children().size(); }
  // Takes a position below entries(); where a list has an empty choice, position 0 is that choice.
  ShopItemUI& entry(size_t index) { return *grid().child(index)->getComponent<ShopItemUI>(); }
  /// The entry of item `id` in the list shown.
  ShopItemUI& item(int id) {
    for (auto& c : grid().children())
      if (auto* e = c->getComponent<ShopItemUI>(); e && e->id == id) return *e;
    ADD_FAILURE() << "no entry of id " << id;
    // A reference must be returned even after the failure, so the first entry serves, provided
    // there is one.
    return entry(0);
  }
  bool dialogOpen() { return shop().dialog && shop().dialog->activeInHierarchy(); }
  PropPlacer& placer() {
    EXPECT_TRUE(gc().currentLevel && gc().currentLevel->hasPlacers());
    return *gc().currentLevel->placers.front();
  }
  // Writes the stored number directly and bypasses Coin(), so the counter doesn't bounce and
  // catches up only when a frame runs.
  void coins(int amount) { prefs().setInt("Coin", amount); }
  void frames(int n = 1) { engine.runFrames(n); }

  Engine engine;
};

}  // namespace tumble::test
