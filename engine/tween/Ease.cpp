/*
 * Computes the easing fractions and looks easings up by name. ease clamps the progress and
 * dispatches on the kind; most in-out forms are assembled by inOut from an in form, and the
 * elastic and bounce in forms are their out forms turned around. The formulas rely on that clamp,
 * for example to keep the square roots of the circular eases real.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace tumble {

namespace {

// Sets how far the back eases overshoot: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola, each shifted so that neighbours meet at 1. The second spans 1/d to
// 2/d around 1.5/d: it bottoms out at 0.75 and its ends give 0.25 + 0.75 = 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float outElastic(float t) {
  // The formula misses the end slightly, giving about 1.0005 at t = 1, so the ends are returned as
  // they are.
  if (t <= 0 || t >= 1) return t;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// The in-out form of an ease from its in form: the first half eased in, the second mirrored.
template <class In>
float inOut(In in, float t) {
  // Both halves meet at 0.5 provided in(1) is 1. With a square, 0.25 gives 0.5 * 0.5 / 2 = 0.125
  // and 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float outPower(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }

// A new easing needs a row here, the array size raised to match, and a case in ease.
const std::array<std::pair<std::string_view, Ease>, 28> kNames = {{
    {"linear", Ease::Linear},
    {"inQuad", Ease::InQuad},
    {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},
    {"inCubic", Ease::InCubic},
    {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic},
    {"inQuart", Ease::InQuart},
    {"outQuart", Ease::OutQuart},
    {"inOutQuart", Ease::InOutQuart},
    {"inSine", Ease::InSine},
    {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine},
    {"inExpo", Ease::InExpo},
    {"outExpo", Ease::OutExpo},
    {"inOutExpo", Ease::InOutExpo},
    {"inCirc", Ease::InCirc},
    {"outCirc", Ease::OutCirc},
    {"inOutCirc", Ease::InOutCirc},
    {"inBack", Ease::InBack},
    {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack},
    {"inElastic", Ease::InElastic},
    {"outElastic", Ease::OutElastic},
    {"inOutElastic", Ease::InOutElastic},
    {"inBounce", Ease::InBounce},
    {"outBounce", Ease::OutBounce},
    {"inOutBounce", Ease::InOutBounce},
}};

}  // namespace

float ease(Ease kind, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (kind) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return inPower(t, 2);
    case Ease::OutQuad:
      return outPower(t, 2);
    case Ease::InOutQuad:
      return inOut([](float x) { return inPower(x, 2); }, t);
    case Ease::InCubic:
      return inPower(t, 3);
    case Ease::OutCubic:
      return outPower(t, 3);
    case Ease::InOutCubic:
      return inOut([](float x) { return inPower(x, 3); }, t);
    case Ease::InQuart:
      return inPower(t, 4);
    case Ease::OutQuart:
      return outPower(t, 4);
    case Ease::InOutQuart:
      return inOut([](float x) { return inPower(x, 4); }, t);
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InExpo:
      // The power alone would give 2^-10, about 0.001, at 0; the test makes the start exact, as
      // its counterpart in OutExpo does for the end.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return inOut([](float x) { return x <= 0 ? 0 : std::pow(2.0f, 10 * x - 10); }, t);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return inOut([](float x) { return 1 - std::sqrt(1 - x * x); }, t);
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return inOut([](float x) { return (kBackInOut + 1) * x * x * x - kBackInOut * x * x; }, t);
    case Ease::InElastic:
      // An in form is the out form run backwards and flipped, which still maps 0 to 0 and 1 to 1.
      return 1 - outElastic(1 - t);
    case Ease::OutElastic:
      return outElastic(t);
    case Ease::InOutElastic:
      return inOut([](float x) { return 1 - outElastic(1 - x); }, t);
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return inOut([](float x) { return 1 - outBounce(1 - x); }, t);
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

// The match is exact and case-sensitive: "outBack" is found, "OutBack" is not.
std::optional<Ease> easeFromName(std::string_view name) {
  for (const auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace tumble
