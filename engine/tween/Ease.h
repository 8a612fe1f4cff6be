#pragma once
// Easing functions: a progress in [0, 1] mapped to a fraction of the way, 0 at 0 and 1 at 1.
// Back and elastic eases overshoot, so values slightly outside [0, 1] are normal.
#include <optional>
#include <string_view>

namespace tumble {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The eased fraction at `progress` (clamped to [0, 1]).
float ease(Ease kind, float progress);
/// From a content name in lower camel case ("linear", "outBack", "inOutSine"); none if unknown.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace tumble
