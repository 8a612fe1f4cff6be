/*
 * Ties a behaviour to the current engine: its routines and delayed calls are kept by the engine's
 * scheduler under this object as owner, and enabling or disabling it adds it to or takes it from
 * the frame call list.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tumble {

// May run after the engine is gone, hence currentOrNull. The engine and scheduler hold raw
// pointers to this object, so they must drop them here.
Behaviour::~Behaviour() {
  if (Engine* e = Engine::currentOrNull()) {
    e->unregisterFrameCalls(*this);
    e->routines().stopAll(this);
    e->routines().cancelInvoke(this, nullptr);
  }
}

RoutineId Behaviour::startRoutine(Routine routine) {
  if (!object().activeInHierarchy() || isDestroyRequested()) {
    logLine("cannot start a routine on '" + object().name() + "': the object is inactive");
    return 0;
  }
  return Engine::current().routines().start(this, std::move(routine));
}

void Behaviour::stopRoutine(RoutineId id) {
  if (id) Engine::current().routines().stop(id);
}

void Behaviour::stopAllRoutines() { Engine::current().routines().stopAll(this); }

bool Behaviour::isRoutineRunning(RoutineId id) const { return Engine::current().routines().isRunning(id); }

void Behaviour::scheduleInvoke(MethodKey key, std::function<void()> call, float delay, float repeatRate) {
  Engine::current().routines().invoke(this, key, std::move(call), delay, repeatRate);
}

void Behaviour::cancelInvokes(const MethodKey* key) { Engine::current().routines().cancelInvoke(this, key); }

bool Behaviour::anyInvoke(const MethodKey* key) const { return Engine::current().routines().isInvoking(this, key); }

void Behaviour::engineEnable() { Engine::current().registerFrameCalls(*this); }

// Routines end with the disable, but delayed calls are not cancelled here and stay scheduled.
void Behaviour::engineDisable() {
  Engine::current().unregisterFrameCalls(*this);
  Engine::current().routines().stopAll(this);
}

}  // namespace tumble
