/*
 * Forwards a panel's state number to the host through Constant, ignoring the object argument;
 * awake() claims the persistent singleton that Instance() reads.
 */
#include "game/host/RewardController.h"

#include "engine/core/Singleton.h"
#include "game/host/Constant.h"

namespace tumble {

RewardController* RewardController::Instance() { return Singleton<RewardController>::get(); }

void RewardController::awake() { Singleton<RewardController>::claim(this, SingletonLife::Persistent); }

void RewardController::ChangeThePanelState(int state, SceneObject*) { Constant::changeState(state); }

}  // namespace tumble
