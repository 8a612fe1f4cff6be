/*
 * A routine steps the scale while fixedUpdate turns it round at the limits; they share only isAdd
 * and the transform's scale.
 */
#include "game/ui/ButtonScaleEff.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Animator.h"

namespace tumble {

void ButtonScaleEff::onEnable() {
  if (animator) {
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    auto controller = AnimationClip::load(kController);
    if (!controller) logLine(std::string(kMissingController) + kController);
    animator->runtimeAnimatorController = controller;
    // Kept off while the routine runs, so the two do not both drive the button; pulse enables it
    // when its loop ends.
    animator->setEnabled(false);
  }
  if (scaleStartValue >= scaleEndValue) {
    logLine(kBadSettings);
    scaleStartValue = 1.0f;
    scaleEndValue = 1.4f;
  }
  startRoutine(pulse());
}

Routine ButtonScaleEff::pulse() {
  while (Time::timeScale() == 1.0f) {
    float step = isAdd ? kStep : -kStep;
    Vec3 s = transform().localScale();
    transform().setLocalScale({s.x + step, s.y + step, s.z + step});
    co_await waitSeconds(scaleCD);
  }
  if (animator) animator->setEnabled(true);
}

void ButtonScaleEff::fixedUpdate() {
  float x = transform().localScale().x;
  // Compared with >= and <= because steps of 0.01 need not land exactly on a limit.
  if (x >= scaleEndValue) isAdd = false;
  if (x <= scaleStartValue) isAdd = true;
}

}  // namespace tumble
