#include "engine/audio/AudioClipSet.h"

#include <cassert>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace tumble {

AudioClipSet::AudioClipSet(std::string name, std::vector<std::shared_ptr<AudioClip>> clips)
    : name_(std::move(name)), clips_(std::move(clips)) {
  assert(!clips_.empty() && "AudioClipSet: a set needs at least one clip");
  for ([[maybe_unused]] const auto& c : clips_) assert(c && "AudioClipSet: a take is null");
}

const std::shared_ptr<AudioClip>& AudioClipSet::next(Random& random) {
  if (clips_.size() == 1) return clips_.front();
  // The last two takes are skipped where the set has takes to spare: a play the mixer refuses
  // is never heard, and the plays either side of it must still differ.
  std::vector<size_t> open;
  for (size_t k = 0; k < clips_.size(); ++k)
    if (k != last_ && (clips_.size() < 3 || k != beforeLast_)) open.push_back(k);
  size_t pick = open[static_cast<size_t>(random.range(0, static_cast<int>(open.size())))];
  beforeLast_ = last_;
  last_ = pick;
  return clips_[pick];
}

std::string AudioClipSet::setNameOf(const std::string& clipName) {
  size_t dot = clipName.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == clipName.size()) return clipName;
  for (size_t i = dot + 1; i < clipName.size(); ++i)
    if (clipName[i] < '0' || clipName[i] > '9') return clipName;
  return clipName.substr(0, dot);
}

std::shared_ptr<AudioClipSet> AudioClipSet::find(const Resources& resources, const std::string& name) {
  if (auto set = resources.get<AudioClipSet>(name, true)) return set;
  if (auto clip = resources.get<AudioClip>(name, true))
    return std::make_shared<AudioClipSet>(name, std::vector<std::shared_ptr<AudioClip>>{clip});
  return nullptr;
}

}  // namespace tumble
