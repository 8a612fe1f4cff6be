/*
 * Plays one level without a window and collects its sound along with a record of when the doll
 * moved. The content, the scene and the PREGAME_READY state must come in that order before a
 * vehicle is created and the launch given. From the launch on, each frame is run, rendered and
 * marked as moving or not, so samples and marks cover the same stretch of time.
 */
#include "RunMix.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/Catalogue.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/run/GameController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/LoadUIAsync.h"

namespace tumble::bench {

MixedRun mixRun(int levelID, int vehicle, float power) {
  MixedRun out;
  log::setStderr(false);
  Engine engine;
  // A fixed seed gives each call the same random numbers.
  Random::shared().setSeed(1);
  auto& audio = engine.installService(std::make_unique<AudioService>(AudioService::Loopback{kMixRate}));
  ContentProblems problems;
  loadGameContent(engine, TUMBLE_CONTENT_DIR, problems, TUMBLE_SOUNDS_DIR);
  const LevelEntry* level = loadedCatalogue() ? loadedCatalogue()->findLevel(levelID) : nullptr;
  if (!level) return out;
  registerGameplayScene(engine);
  playLevel(*level);
  auto ready = [] {
    return GameController::instance() && GameController::instance()->State() == GAMESTATE::PREGAME_READY;
  };
  for (int i = 0; i < 600 && !ready(); ++i) engine.runFrames(1);
  if (!ready()) return out;
  GameController& gc = *GameController::instance();
  if (vehicle >= 0) {
    gc.createVehicle(vehicle);
    engine.runFrames(1);
  }
  gc.startSimulate(power);
  std::vector<bool> moving;
  // Stops 180 frames after the end of the run, or at 6000 frames if it never ends.
  for (int frame = 0, after = 0; frame < 100 * 60 && after < 180; ++frame) {
    engine.runFrames(1);
    // Unscaled time keeps the length of the sound independent of the game's speed.
    auto part = audio.renderFor(Time::unscaledDeltaTime());
    out.samples.insert(out.samples.end(), part.begin(), part.end());
    Doll* doll = gc.currentDoll.get();
    Rigidbody* hip = doll && doll->hip ? doll->hip->getComponent<Rigidbody>() : nullptr;
    moving.push_back(gc.State() == GAMESTATE::SIMULATING && hip && hip->velocity().length() > 1);
    if (gc.State() == GAMESTATE::POSTGAME) ++after;
  }
  const size_t perWindow = static_cast<size_t>(kMixWindow * 60 + 0.5);
  // A window is 6 frames and its middle one speaks for it: window 2 reads frame 15. Frames left
  // over at the end are dropped.
  for (size_t w = 0; (w + 1) * perWindow <= moving.size(); ++w) out.movingWindows.push_back(moving[w * perWindow + perWindow / 2]);
  log::setStderr(true);
  return out;
}

}  // namespace tumble::bench
