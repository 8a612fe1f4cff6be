/*
 * Creates the localization manager at awake, ahead of its first text lookup.
 */
#include "game/ui/LocalizationStart.h"

#include "game/ui/LocalizationManager.h"

namespace tumble {

void LocalizationStart::awake() { LocalizationManager::GetInstance(); }

}  // namespace tumble
