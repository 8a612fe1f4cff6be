/*
 * Registers the scene's one live run in a Singleton slot, releases it on destruction, and stores
 * and announces the run's state.
 */
#include "game/core/GameRun.h"

#include "engine/core/Singleton.h"
#include "game/core/InstantiateObject.h"

namespace tumble {

GameRun* GameRun::current() { return Singleton<GameRun>::get(); }

bool GameRun::claimCurrent() { return Singleton<GameRun>::claim(this, SingletonLife::Scene); }

void GameRun::onDestroy() { Singleton<GameRun>::release(this); }

void GameRun::State(GAMESTATE value) {
  if (value == _currentState) return;
  // Stored before the event is raised, so a listener that calls State() reads the new value.
  _currentState = value;
  if (OnStateChange.hasListeners()) OnStateChange.raise(value);
}

const InstantiateObject* GameRun::getTemplate(const std::vector<const InstantiateObject*>& pool, int id) {
  for (const InstantiateObject* t : pool)
    if (t && t->id == id) return t;
  return nullptr;
}

}  // namespace tumble
