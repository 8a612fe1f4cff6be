/*
 * Measures the wait as the difference between the clock and the moment it began, so nothing has to
 * tick each frame. Only the instance that wins the singleton claim starts a wait.
 */
#include "game/ui/OnlineBonusController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace tumble {

namespace {
// Empty until a clock is set, in which case `now` uses the engine's unscaled time.
std::function<double()>& clock() {
  static std::function<double()> c;
  return c;
}
}  // namespace

OnlineBonusController* OnlineBonusController::instance() { return Singleton<OnlineBonusController>::get(); }

double OnlineBonusController::now() { return clock() ? clock()() : Time::unscaledTimeAsDouble(); }

void OnlineBonusController::setClock(std::function<double()> c) { clock() = std::move(c); }

void OnlineBonusController::awake() {
  if (!Singleton<OnlineBonusController>::claim(this, SingletonLife::Persistent)) return;
  restart();
}

void OnlineBonusController::onDestroy() { Singleton<OnlineBonusController>::release(this); }

void OnlineBonusController::restart() {
  lastTimeGetReward = now();
  nextReward = Random::ui().range(kMinReward, kMaxReward + 1);
}

double OnlineBonusController::GetTimeLeft() const {
  // With 300 seconds to wait, 120 passed gives 180 and 350 passed gives 0, not -50.
  return std::clamp(rewardDuration - (now() - lastTimeGetReward), 0.0, static_cast<double>(rewardDuration));
}

}  // namespace tumble
