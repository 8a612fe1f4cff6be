/*
 * Answers the static clock calls from the `TimeState` of the current engine, where delta and game
 * time switch to their fixed-step values while `inFixedStep` is set.
 */
#include "engine/core/Time.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace tumble {

static TimeState& ts() { return Engine::current().time(); }

float Time::deltaTime() { return static_cast<float>(ts().inFixedStep ? ts().fixedDeltaTime : ts().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(ts().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(ts().inFixedStep ? ts().fixedTime : ts().time); }
// A float is too coarse for long runs: past 262144 seconds, about three days, neighbouring floats
// lie 1/32 s apart, more than the default 0.02 step.
double Time::timeAsDouble() { return ts().inFixedStep ? ts().fixedTime : ts().time; }
float Time::unscaledTime() { return static_cast<float>(ts().unscaledTime); }
double Time::unscaledTimeAsDouble() { return ts().unscaledTime; }
float Time::fixedDeltaTime() { return static_cast<float>(ts().fixedDeltaTime); }
void Time::setFixedDeltaTime(double seconds) {
  assert(seconds > 0 && "Time::setFixedDeltaTime: the step must be positive");
  ts().fixedDeltaTime = seconds;
}
float Time::timeScale() { return static_cast<float>(ts().timeScale); }
void Time::setTimeScale(double scale) {
  assert(scale >= 0 && "Time::setTimeScale: the scale cannot be negative");
  // Where asserts are compiled out, a negative scale is stored as 0, which stops game time instead
  // of running it backwards.
  ts().timeScale = scale < 0 ? 0 : scale;
}
uint64_t Time::frameCount() { return ts().frameCount; }
float Time::maximumDeltaTime() { return static_cast<float>(ts().maximumDeltaTime); }

}  // namespace tumble
