#pragma once
// One of the game's two random popup timers (see RandomPopupTimer); each scene may hold one of
// each, over panels of its own.
#include "game/ui/RandomPopupTimer.h"

namespace tumble {

class GlobalGiftPopupManager : public RandomPopupTimer {};

}  // namespace tumble
