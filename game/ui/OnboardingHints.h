#pragma once
// The first runs' hints: over the launch button, how the two taps launch (the first swings the
// power bar, the second lets go at its power); beside a doll that stands without a vehicle, what
// the arrow at its hip is (the way the launch pushes it). Each shows before the launch until the
// player has done what it explains once, which the player data keeps.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/InRun.h"

namespace tumble {

class Label;
class PowerBar;
class SceneObject;

class OnboardingHints : public Behaviour, public InRun {
 public:
  /// Design units between the push hint's pointer and the arrow it points at.
  static constexpr float kPushGap = 40;

  /// Tells whether the bar is charging, so the launch hint can ask for the second tap.
  Ref<PowerBar> powerBar;
  /// The hint over the launch button and its text.
  Ref<SceneObject> launchHint;
  Ref<Label> launchText;
  /// The hint beside the doll's push arrow (its object's local space is the screen's design space
  /// around the middle) and its text.
  Ref<SceneObject> pushHint;
  Ref<Label> pushText;

 protected:
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  void onState(GAMESTATE state);
  bool launchSeen_ = false, pushSeen_ = false;
  GAMESTATE last_ = GAMESTATE::JUST_LOADED;
  Event<GAMESTATE>::Id listener_ = 0;
};

}  // namespace tumble
