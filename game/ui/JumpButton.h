#pragma once
// The launch control: the first call starts a charge of the power bar, the second launches with
// the bar's value. Bound to the control so that both a press held and released and two taps work:
// a press always toggles; a release toggles only after a hold, so a quick tap leaves the bar
// swinging for the next tap.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIPointerHandler.h"

namespace tumble {

class PowerBar;

class JumpButton : public Behaviour, public UIPointerHandler {
 public:
  Ref<PowerBar> powerBar;
  bool state = false;
  /// Real seconds a press must be held for its release to launch.
  float holdToLaunch = 0.25f;

  void JumpState();

  void onUIPress(bool down, const UIPointer&) override;

 private:
  double pressedAt_ = 0;
  bool pressStartedCharge_ = false;
};

}  // namespace tumble
