#include "game/ui/JumpButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameRun.h"
#include "game/ui/PowerBar.h"

namespace tumble {

void JumpButton::JumpState() {
  if (!powerBar) return;
  // A charge the bar no longer runs (a restart ended it) is no charge to launch from.
  if (!state || !powerBar->down) {
    logLine("down true");
    powerBar->down = true;
    state = true;
    return;
  }
  logLine("down false");
  powerBar->down = false;
  if (powerBar->gc) powerBar->gc->startSimulate(powerBar->Value());
  state = false;
}

void JumpButton::onUIPress(bool down, const UIPointer&) {
  if (down) {
    pressStartedCharge_ = !state;
    pressedAt_ = Time::unscaledTimeAsDouble();
    JumpState();
    return;
  }
  bool held = Time::unscaledTimeAsDouble() - pressedAt_ >= holdToLaunch;
  if (pressStartedCharge_ && held && state) JumpState();
}

}  // namespace tumble
