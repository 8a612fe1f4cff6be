#pragma once
// Plays a key-framed clip on its object's local scale: an animation controller in its smallest
// form. The clip is a content text resource, a JSON object
//   {"length": seconds, "loop": true, "scale": curve}  (or "scaleX", "scaleY", "scaleZ"; a
// "comment" is free text, any other key is refused)
// with curves as `AnimationCurve::fromJson` reads them. It runs in game time, or in real time
// (through pause and slow motion) with `UpdateMode::UnscaledTime`, while it is enabled.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/tween/AnimationCurve.h"

namespace tumble {

struct AnimationClip {
  /// Seconds of one play.
  float length = 1;
  bool loop = true;
  /// Curves of the local scale's axes; an axis without one is left as it is.
  std::optional<AnimationCurve> scaleX, scaleY, scaleZ;

  /// Reads a clip; a malformed one gives none and sets `error` to what is wrong and where.
  static std::optional<AnimationClip> fromJson(const nlohmann::json& json, std::string& error);
  /// The clip held by the text resource `name`, read once and kept in the resources; none (with
  /// one log line) when there is no such resource or it can't be read.
  static std::shared_ptr<const AnimationClip> load(const std::string& name);
};

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  UpdateMode updateMode = UpdateMode::Normal;
  /// The clip played; none plays nothing.
  std::shared_ptr<const AnimationClip> runtimeAnimatorController;

  /// Seconds into the clip.
  float playTime() const { return time_; }
  /// Starts the clip again from its beginning.
  void rewind() { time_ = 0; }

 protected:
  void update() override;

 private:
  float time_ = 0;
};

}  // namespace tumble
