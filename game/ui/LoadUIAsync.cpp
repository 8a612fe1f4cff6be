#include "game/ui/LoadUIAsync.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace tumble {

LoadUIAsync* LoadUIAsync::instance() { return Singleton<LoadUIAsync>::get(true); }

void LoadUIAsync::awake() { Singleton<LoadUIAsync>::claim(this, SingletonLife::Persistent); }

void LoadUIAsync::LoadMenu() { startRoutine(load("menu")); }
void LoadUIAsync::LoadGameplay() { startRoutine(load("gameplay")); }

Routine LoadUIAsync::load(std::string scene) {
  if (mask) mask->setActive(true);
  auto progress = Engine::current().scenes().loadAsync(scene);
  Time::setTimeScale(0.1);
  for (;;) {
    if (progress->isDone || !Engine::current().scenes().has(scene)) {
      if (mask) mask->setActive(false);
      co_return;
    }
    sprProgWidth = static_cast<int>(math::roundToEven(progress->progress * 894.0));
    co_await nextFrame();
  }
}

}  // namespace tumble
