/*
 * Runs each scene load as a routine that raises the cover, starts the background load and then
 * polls it once a frame, turning its progress into the bar's width until it finishes. loading_
 * holds the load under way and is shared with callers through loading().
 */
#include "game/ui/LoadUIAsync.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Widget.h"
#include "game/data/LevelRequest.h"
#include "game/fx/GameTimeManager.h"

namespace tumble {

namespace {
constexpr double kLoadingTimeScale = 0.1;
}

LoadUIAsync* LoadUIAsync::instance() { return Singleton<LoadUIAsync>::get(true); }

void LoadUIAsync::awake() { Singleton<LoadUIAsync>::claim(this, SingletonLife::Persistent); }

void playLevel(const LevelEntry& level) {
  if (LoadUIAsync* loader = LoadUIAsync::instance())
    loader->LoadGameplay(level);
  else
    Engine::current().scenes().load("gameplay", LevelRequest{level});
}

void LoadUIAsync::LoadMenu() { startRoutine(load("menu")); }
void LoadUIAsync::LoadGameplay(const LevelEntry& level) { startRoutine(load("gameplay", LevelRequest{level})); }

Routine LoadUIAsync::load(std::string scene, std::any request) {
  if (mask) mask->setActive(true);
  auto progress = Engine::current().scenes().loadAsync(scene, std::move(request));
  loading_ = progress;
  GameTimeManager::setSpeed(kLoadingTimeScale);
  for (;;) {
    // An unknown scene never loads: the cover goes at once.
    if (progress->isDone || !Engine::current().scenes().has(scene)) {
      if (mask) mask->setActive(false);
      // A later call may have put its own load in loading_ by now, so only the routine that still
      // owns the entry clears it.
      if (loading_ == progress) loading_.reset();
      co_return;
    }
    // At half progress the bar is 0.5 × 894 = 447 units wide; rounding keeps the width whole.
    if (sprProg) sprProg->size.x = static_cast<float>(math::roundToEven(progress->progress * kBarWidth));
    co_await nextFrame();
  }
}

}  // namespace tumble
