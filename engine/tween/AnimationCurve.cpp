/*
 * Keeps keys sorted by time and turns a time into a value by blending the two keys around it. The
 * constructor and addKey maintain the order that evaluate's binary search depends on; the
 * factories and fromJson build through the constructor, so they get it too. A parse failure comes
 * back as an empty optional plus an error text.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tumble {

namespace {
bool byTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), byTime);
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time have no slope; 0 avoids dividing by zero.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

void AnimationCurve::addKey(const Keyframe& key) {
  // Lands after keys of equal time, matching the stable sort in the constructor.
  keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, byTime), key);
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; its left neighbour starts the segment.
  auto right =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  // The early returns leave the time strictly between the first and last key, so both neighbours
  // exist and span is above 0 even where keys share a time.
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  float span = k1.time - k0.time;
  // An infinite tangent would turn the sum below into infinity or NaN.
  if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Slopes are per unit of time but s runs from 0 to 1, hence the factor span. For easeInOut(0, 0,
  // 1, 1) at 0.25 only h01 counts: -2 * 0.015625 + 3 * 0.0625 = 0.15625.
  return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

std::optional<AnimationCurve> AnimationCurve::fromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_array()) {
    error = "a curve is an array of keys";
    return std::nullopt;
  }
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < json.size(); ++i) {
    const auto& k = json[i];
    std::string where = "key " + std::to_string(i) + ": ";
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      error = where + "expected [time, value] or [time, value, inTangent, outTangent]";
      return std::nullopt;
    }
    float f[4] = {0, 0, 0, 0};
    for (size_t j = 0; j < k.size(); ++j) {
      if (j >= 2 && k[j].is_null()) {
        f[j] = std::numeric_limits<float>::infinity();
      } else if (k[j].is_number()) {
        f[j] = k[j].get<float>();
      } else {
        error = where + (j < 2 ? "time and value must be numbers" : "a tangent must be a number or null (a step)");
        return std::nullopt;
      }
    }
    keys.push_back({f[0], f[1], f[2], f[3]});
  }
  return AnimationCurve(std::move(keys));
}

}  // namespace tumble
