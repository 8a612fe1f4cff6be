#pragma once
// Pulses a button: its scale grows by 0.01 on each axis every `scaleCD` game seconds up to
// `scaleEndValue`, shrinks back to `scaleStartValue`, and so on while the game runs at normal
// speed. Once the time scale leaves 1 (slow motion, pause) it hands the pulse to its animation
// controller, which plays "My/Animations/Controller/ButtonScale" in real time.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Animator;

class ButtonScaleEff : public Behaviour {
 public:
  static constexpr const char* kController = "My/Animations/Controller/ButtonScale";
  static constexpr const char* kMissingController = "Resources 未找到指定 AnimatorController ";
  static constexpr const char* kBadSettings = "缩放参数错误，请重新设置";
  static constexpr float kStep = 0.01f;

  float scaleStartValue = 1.0f;
  float scaleEndValue = 1.4f;
  /// Game seconds between two steps.
  float scaleCD = 0.015f;
  bool isAdd = true;
  /// The animation controller; none leaves only the code's pulse.
  Ref<Animator> animator;

 protected:
  void onEnable() override;
  void fixedUpdate() override;

 private:
  Routine pulse();
};

}  // namespace tumble
