#include "game/fx/SlowTimeOnHit.h"

#include <functional>

#include "game/core/GameRun.h"
#include "game/fx/GameTimeManager.h"

namespace tumble {

void SlowTimeOnHit::onTriggerEnter(Collider&) {
  if (slowing) return;
  slowing = true;
  stopAllRoutines();
  startRoutine(slow());
}

void SlowTimeOnHit::rearm() {
  stopAllRoutines();
  slowing = false;
}

Routine SlowTimeOnHit::slow() {
  GameTimeManager::setSpeed(0.1, 0.002);
  co_await waitRealSeconds(40);
  // Setting the speed while paused would run the game on behind the pause panel; the resume
  // restores normal time itself, and this waits for it.
  Ref<GameRun> r = run;
  std::function<bool()> notPaused = [r] { return !r || r->State() != GAMESTATE::PAUSE; };
  co_await waitUntil(std::move(notPaused));
  if (GameTimeManager* tm = GameTimeManager::instance()) {
    tm->normalTime();
  } else {
    GameTimeManager::setSpeed(1, 0.02);
  }
}

}  // namespace tumble
