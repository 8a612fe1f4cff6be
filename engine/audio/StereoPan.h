#pragma once
// Where a sound sits between the two speakers. A pan in [-1, 1] (left to right) puts a mono voice
// at an angle of up to 30 degrees off the front; the library's stereo panning then gives each
// channel the gain bounded below, which the mixer uses to keep the sum under its ceiling (a test
// measures the bound through the library).
#include <algorithm>
#include <cmath>

namespace tumble::stereo {

/// Largest angle off the front, in degrees, of a pan of -1 or 1.
inline constexpr float kWidestAngleDegrees = 30;
/// Each channel's gain for a sound in the middle: the library's pan law gives 0.596.
inline constexpr float kCentreGain = 0.6f;

/// The direction, relative to the listener, that puts a voice at `pan`: x to the right, z ahead.
struct Direction {
  float x, z;
};
inline Direction direction(float pan) {
  float a = std::clamp(pan, -1.0f, 1.0f) * kWidestAngleDegrees * 3.14159265f / 180;
  return {std::sin(a), -std::cos(a)};
}

/// Upper bounds of the gain each channel gives a voice at `pan`.
inline float leftGainBound(float pan) { return kCentreGain + (1 - kCentreGain) * std::max(0.0f, -pan); }
inline float rightGainBound(float pan) { return kCentreGain + (1 - kCentreGain) * std::max(0.0f, pan); }

}  // namespace tumble::stereo
