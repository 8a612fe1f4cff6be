/*
 * Reads scale clips from JSON and plays them. Loading looks for a clip already held in the
 * resources, then falls back to parsing the text and stores the result for later callers. That
 * clip is shared and const, so the play position lives in the animator, whose update advances it
 * and samples the curves.
 */
#include "engine/tween/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tumble {

std::optional<AnimationClip> AnimationClip::fromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "a clip must be a JSON object";
    return std::nullopt;
  }
  // A misspelt key ("lenght") would play as if it were not there.
  constexpr std::string_view kKeys[] = {"comment", "length", "loop", "scale", "scaleX", "scaleY", "scaleZ"};
  for (auto it = json.begin(); it != json.end(); ++it)
    if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys)) {
      error = "\"" + it.key() + "\" is no key of a clip (comment, length, loop, scale, scaleX, scaleY, scaleZ)";
      return std::nullopt;
    }
  AnimationClip clip;
  if (auto it = json.find("length"); it != json.end()) {
    // A length of 0 is refused because update passes it to fmod as the divisor, which would give
    // NaN for a looping clip.
    if (!it->is_number() || it->get<double>() <= 0) {
      error = "\"length\" must be a number of seconds above 0";
      return std::nullopt;
    }
    clip.length = it->get<float>();
  }
  if (auto it = json.find("loop"); it != json.end()) {
    if (!it->is_boolean()) {
      error = "\"loop\" must be true or false";
      return std::nullopt;
    }
    clip.loop = it->get<bool>();
  }
  // An absent key counts as success and leaves `out` empty; false means the curve was there but
  // malformed, with the key's name put before the reason.
  auto curve = [&](const char* key, std::optional<AnimationCurve>& out) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    std::string why;
    out = AnimationCurve::fromJson(*it, why);
    if (!out) error = std::string("\"") + key + "\": " + why;
    return out.has_value();
  };
  std::optional<AnimationCurve> uniform;
  if (!curve("scale", uniform) || !curve("scaleX", clip.scaleX) || !curve("scaleY", clip.scaleY) ||
      !curve("scaleZ", clip.scaleZ))
    return std::nullopt;
  // The uniform curve fills just the axes without their own: given "scale" and "scaleY", x and z
  // follow "scale" and y keeps "scaleY".
  if (uniform) {
    if (!clip.scaleX) clip.scaleX = uniform;
    if (!clip.scaleY) clip.scaleY = uniform;
    if (!clip.scaleZ) clip.scaleZ = uniform;
  }
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::load(const std::string& name) {
  Resources& res = Engine::current().resources();
  if (auto held = res.get<const AnimationClip>(name, true)) return held;
  if (!res.hasText(name)) return nullptr;
  auto text = res.text(name);
  if (!text) return nullptr;
  std::string error;
  std::optional<nlohmann::json> json = parseJson(*text, error);
  std::optional<AnimationClip> clip = json ? fromJson(*json, error) : std::nullopt;
  // Nothing is stored on failure, so a later call for the same name parses and logs again.
  if (!clip) {
    logLine("animation clip " + name + ": " + error);
    return nullptr;
  }
  auto held = std::make_shared<const AnimationClip>(std::move(*clip));
  res.add<const AnimationClip>(name, held);
  return held;
}

void Animator::update() {
  const AnimationClip* clip = runtimeAnimatorController.get();
  if (!clip) return;
  time_ += updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  // With a length of 2 and 5 seconds played, a looping clip is sampled at 1, while one that does
  // not loop stays at 2 and goes on writing its end value.
  float t = clip->loop ? std::fmod(time_, clip->length) : std::min(time_, clip->length);
  // Starting from the present scale lets an axis without a curve keep whatever other code gave it.
  Vec3 s = transform().localScale();
  if (clip->scaleX) s.x = clip->scaleX->evaluate(t);
  if (clip->scaleY) s.y = clip->scaleY->evaluate(t);
  if (clip->scaleZ) s.z = clip->scaleZ->evaluate(t);
  transform().setLocalScale(s);
}

}  // namespace tumble
