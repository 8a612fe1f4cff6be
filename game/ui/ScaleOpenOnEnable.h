#pragma once
// Scales its animator's objects open each time its own object is shown, so a popup that something
// else activates (a timer, an event) grows in instead of appearing at once.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class UIAnimator;

class ScaleOpenOnEnable : public Behaviour {
 public:
  Ref<UIAnimator> animator;

 protected:
  void onEnable() override;
};

}  // namespace tumble
