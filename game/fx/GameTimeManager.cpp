/*
 * Sets the engine's time scale and fixed physics step for normal play, slow spells and the pause.
 * A slow spell is a routine that lowers both, waits and then calls normalTime. Listeners hear of a
 * change only while a run is simulating.
 */
#include "game/fx/GameTimeManager.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "game/core/GameRun.h"
#include "game/host/RewardController.h"

namespace tumble {

GameTimeManager* GameTimeManager::instance() { return Singleton<GameTimeManager>::get(); }

void GameTimeManager::awake() { Singleton<GameTimeManager>::claim(this, SingletonLife::Scene); }

void GameTimeManager::start() {
  if (RewardController* rc = RewardController::Instance()) rc->ChangeThePanelState(2);
  Time::setFixedDeltaTime(fixedDeltaTime);
}

void GameTimeManager::raiseInSimulation(float pitch) {
  if (run && run->simulating() && OnGameTimeChange.hasListeners()) OnGameTimeChange.raise(pitch);
}

void GameTimeManager::freeze() { Time::setTimeScale(0); }

void GameTimeManager::setSpeed(double timeScale) { Time::setTimeScale(timeScale); }

void GameTimeManager::setSpeed(double timeScale, double fixedStep) {
  Time::setTimeScale(timeScale);
  Time::setFixedDeltaTime(fixedStep);
}

void GameTimeManager::normalTime() {
  setSpeed(globalTime, fixedDeltaTime);
  raiseInSimulation(globalTime);
}

// Without the stop below, an earlier spell's routine would call normalTime in the middle of the
// new one. Listeners get 0.5 * 1.5 = 0.75, a milder drop than the time scale's 0.5.
void GameTimeManager::slowTime(float time) {
  // A second spell restarts the wait with its own duration.
  stopRoutine(cSlow);
  cSlow = startRoutine(coroSlowTime(time));
  raiseInSimulation(slowAmount * 1.5f);
}

Routine GameTimeManager::coroSlowTime(float time) {
  // Scaling the step along with the speed, to 0.5 and 1/120 second, keeps the number of physics
  // steps per real second unchanged.
  setSpeed(globalTime * slowAmount, fixedDeltaTime * slowAmount);
  co_await waitSeconds(time);
  normalTime();
}

void GameTimeManager::StopTime() { freeze(); }

}  // namespace tumble
