#pragma once
// The few easing curves UI tweens use when no curve function is given.
namespace tumble {

enum class UIEase { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };

/// The eased value of `t` in 0..1.
float applyEase(UIEase ease, float t);

}  // namespace tumble
