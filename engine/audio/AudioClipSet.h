#pragma once
// The takes of one sound: a clip and its variants, so that an event heard again and again (a hit,
// a scream) is never the same twice in a row. Variants are named after the set with a number:
// "Thud" is the first take, "Thud.2", "Thud.3" the others.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tumble {

class AudioClip;
class Random;
class Resources;

class AudioClipSet {
 public:
  /// A set of `clips` (at least one, none null), in take order.
  AudioClipSet(std::string name, std::vector<std::shared_ptr<AudioClip>> clips);

  const std::string& name() const { return name_; }
  const std::vector<std::shared_ptr<AudioClip>>& clips() const { return clips_; }

  /// The take to play next: drawn uniformly from `random` among every take but the last one
  /// drawn, and the one before it in a set of three or more (a set of one gives its clip every
  /// time).
  const std::shared_ptr<AudioClip>& next(Random& random);

  /// The set a clip of this name belongs to: "Thud.2" -> "Thud"; a name without a take number is
  /// its own set.
  static std::string setNameOf(const std::string& clipName);
  /// The set registered under `name`, else a set of the one clip of that name, else null.
  static std::shared_ptr<AudioClipSet> find(const Resources& resources, const std::string& name);

 private:
  std::string name_;
  std::vector<std::shared_ptr<AudioClip>> clips_;
  size_t last_ = static_cast<size_t>(-1), beforeLast_ = static_cast<size_t>(-1);
};

}  // namespace tumble
