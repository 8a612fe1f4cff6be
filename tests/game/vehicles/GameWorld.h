#pragma once
// The real gameplay scene over the real content, as headless play drives it: level 0 (a high
// plateau, a steep ramp down to a kicker, steps, a jump and a wall), the catalogue's dolls and
// vehicles. Sounds come from the build's synthesised clips; any that are missing get a short
// stand-in so sources can play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "game/data/Catalogue.h"
#include "game/ragdoll/Doll.h"
#include "game/run/GameController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/LoadUIAsync.h"
#include "game/vehicles/Vehicle.h"
#include "tests/game/StandInClips.h"

namespace tumble::test {

class GameWorld {
 public:
  /// `beforeScene` runs on the emptied store, before the content loads and the scene is built.
  explicit GameWorld(int levelID = 0, uint64_t seed = 1, const std::function<void()>& beforeScene = {}) {
    log::setStderr(false);
    Random::shared().setSeed(seed);
    Prefs::shared().deleteAll();
    if (beforeScene) beforeScene();
    ContentProblems problems;
    loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems, TUMBLE_BINARY_DIR "/content/sounds");
    addStandInClips(engine.resources());
    const LevelEntry* level = loadedCatalogue()->findLevel(levelID);
    EXPECT_TRUE(level);
    registerGameplayScene(engine);
    if (level) playLevel(*level);
    for (int i = 0; i < 600 && !ready(); ++i) engine.runFrames(1);
    EXPECT_TRUE(ready());
  }
  ~GameWorld() { log::setStderr(true); }

  bool ready() const {
    return GameController::instance() && GameController::instance()->State() == GAMESTATE::PREGAME_READY;
  }
  GameController& gc() { return *GameController::instance(); }
  Doll& doll() { return *gc().currentDoll; }
  Vehicle& vehicle() { return *gc().currentVehicle; }

  /// Chooses the vehicle (and pose) as the item list and the pose arrows do.
  void choose(int vehicleID, int pose = 0) {
    gc().createVehicle(vehicleID);
    for (int i = 0; i < pose; ++i) gc().nextPose();
    engine.runFrames(1);
  }
  void launch(float power) { gc().startSimulate(power); }
  void seconds(float s) { engine.runFrames(static_cast<int>(s * 60 + 0.5f)); }
  /// Steps until the run ends or `maxSeconds` of game time pass.
  void runToEnd(float maxSeconds = 95) {
    float start = Time::time();
    while (gc().State() == GAMESTATE::SIMULATING && Time::time() - start < maxSeconds) engine.runFrames(1);
  }

  Engine engine;
};

}  // namespace tumble::test
