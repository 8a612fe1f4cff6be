/*
 * Looks the service up on the current engine, so one must exist.
 */
#include "game/ui/MainGameManager.h"

#include "engine/core/Engine.h"

namespace tumble {

MainGameManager& MainGameManager::Instance() { return Engine::current().service<MainGameManager>(); }

}  // namespace tumble
