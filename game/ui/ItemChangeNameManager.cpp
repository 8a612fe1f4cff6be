/*
 * Keeps one instance reachable through Instance(): awake claims the singleton slot with scene
 * lifetime.
 */
#include "game/ui/ItemChangeNameManager.h"

#include "engine/core/Singleton.h"

namespace tumble {

ItemChangeNameManager* ItemChangeNameManager::Instance() { return Singleton<ItemChangeNameManager>::get(); }

void ItemChangeNameManager::awake() { Singleton<ItemChangeNameManager>::claim(this, SingletonLife::Scene); }

}  // namespace tumble
