#pragma once
// A value over time drawn through keys, as curve editors store them: each key has a time, a value
// and the slopes with which the curve enters and leaves it. Between two keys the curve is the
// cubic Hermite spline of their values and slopes; before the first key and after the last it
// holds the end value. An infinite slope makes a step: the curve keeps the left key's value up to
// the right key.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tumble {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   ///< slope (value per unit of time) arriving at this key
  float outTangent = 0;  ///< slope leaving this key
};

class AnimationCurve {
 public:
  /// An empty curve: every value is 0.
  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time (keys with the same time keep their order).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve linear(float t0, float v0, float t1, float v1);
  /// A smooth S from (t0, v0) to (t1, v1), flat at both ends.
  static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve constant(float value);

  /// From content: an array of keys, each `[time, value]` (flat) or
  /// `[time, value, inTangent, outTangent]`, a tangent of null being a step. A malformed curve gives
  /// none and sets `error` to what is wrong and where ("key 2: ...").
  static std::optional<AnimationCurve> fromJson(const nlohmann::json& json, std::string& error);

  float evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// Adds a key in time order.
  void addKey(const Keyframe& key);
  /// Time of the first and of the last key; 0 for an empty curve.
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace tumble
