#pragma once
// The engine's clock, read by game code through static accessors. Game time advances by the real
// frame time, capped at `maximumDeltaTime`, times the time scale; real time is never scaled.
#include <cstdint>

namespace tumble {

/// Which part of the frame is running: its start (input, taps on widgets, `start`), its physics
/// steps, `update` to the drawing, or its end (destructions, a scene load) and between frames.
enum class FramePhase : uint8_t { BetweenFrames, Start, Steps, Update };

struct TimeState {
  double timeScale = 1.0;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  double deltaTime = 0;          // game seconds of this frame
  double unscaledDeltaTime = 0;  // real seconds of this frame, capped
  double time = 0;               // game seconds since start
  double unscaledTime = 0;       // real seconds since start
  double fixedTime = 0;          // game time of the last physics step
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
  FramePhase phase = FramePhase::BetweenFrames;
};

class Time {
 public:
  /// Game seconds of this frame; inside `fixedUpdate` and physics callbacks, the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static double unscaledTimeAsDouble();
  static float fixedDeltaTime();
  static void setFixedDeltaTime(double seconds);
  static float timeScale();
  static void setTimeScale(double scale);
  static uint64_t frameCount();
  static float maximumDeltaTime();
};

}  // namespace tumble
