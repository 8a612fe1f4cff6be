/*
 * Predicts the sum of all voices from their clips' envelopes and turns it into gain factors. A
 * voice enters through start and waits in pending_ until admitStarts fixes its share or refuses
 * it; advance then moves positions and recomputes the shared bed gain and trim. What factor
 * returns is the product of share, bed gain and trim, so it changes after either call. A refused
 * voice keeps its entry, at factor 0, until remove.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipSet.h"
#include "engine/audio/StereoPan.h"

namespace tumble {

namespace {
// The half rounds to the nearest step, so a quotient a hair under 300 is not cut to 299.
constexpr size_t kHorizonSteps = static_cast<size_t>(Mixer::kHorizon / Mixer::kStep + 0.5);
// The bed and the trim look this far ahead: a few frames, so a gain set now holds until the next.
constexpr size_t kNearSteps = 5;
// How fast the trim gives back what it took: 3 dB a second.
constexpr double kTrimRecoveryPerSecond = 1.4125;
}  // namespace

void Mixer::start(uint32_t id, Voice voice) {
  Entry& e = voices_[id];
  e = Entry{};
  e.voice = std::move(voice);
  pending_.push_back(id);
}

// The id may still stand in pending_; admitStarts finds no entry for it and passes over it without
// an admission.
void Mixer::remove(uint32_t id) { voices_.erase(id); }

void Mixer::setGain(uint32_t id, float gain) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.voice.gain = gain;
}
void Mixer::setPitch(uint32_t id, float pitch) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.voice.pitch = pitch;
}
void Mixer::setPan(uint32_t id, float pan) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.voice.pan = pan;
}
void Mixer::setLoop(uint32_t id, bool loop) {
  if (auto it = voices_.find(id); it != voices_.end()) it->second.voice.loop = loop;
}

float Mixer::factor(uint32_t id) const {
  auto it = voices_.find(id);
  if (it == voices_.end() || it->second.pending || it->second.refused) return 0;
  return it->second.share * busGain(it->second) * trim_;
}

const Mixer::Voice* Mixer::voice(uint32_t id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second.voice;
}

float Mixer::envelopeOver(const Entry& e, double from, double to) {
  const AudioClip& clip = *e.voice.clip;
  const std::vector<float>& env = clip.envelope();
  if (env.empty()) return 0;
  const double block = AudioClip::kEnvelopeSeconds;
  const double length = clip.length();
  // One block either way: the library starts a voice up to a mixing period after it was asked.
  double a = e.position + e.voice.pitch * from - block;
  // Real seconds become clip seconds through the pitch: at pitch 2, a 0.01 s step covers 0.02 s of
  // clip, plus the margin at both ends.
  double b = e.position + e.voice.pitch * to + block;
  if (!e.voice.loop) {
    if (a >= length) return 0;
    a = std::max(a, 0.0);
    b = std::min(b, length);
  }
  auto first = static_cast<long long>(std::floor(a / block));
  auto last = static_cast<long long>(std::floor(b / block));
  const auto n = static_cast<long long>(env.size());
  // A span as long as the whole envelope touches every block, so the clip's overall peak answers
  // without a walk.
  if (last - first + 1 >= n) return clip.peak();
  float peak = 0;
  // The double remainder wraps a loop's blocks in both directions, since % keeps the sign in C++:
  // with n = 10, block -1 reads block 9 and block 10 reads block 0.
  for (long long k = first; k <= last; ++k) peak = std::max(peak, env[static_cast<size_t>(((k % n) + n) % n)]);
  return peak;
}

void Mixer::addToCurves(const Entry& e, float gain, std::vector<float>& left, std::vector<float>& right) {
  if (gain <= 0) return;
  size_t steps = left.size();
  if (!e.voice.loop && e.voice.pitch > 0) {
    // A voice that will end needs no steps past its end: 0.025 s left gives 3 steps, plus one for
    // the margin envelopeOver adds. Loops and voices at pitch 0 never run out, so they fill the
    // whole curve.
    double remaining = (e.voice.clip->length() - e.position) / e.voice.pitch;
    steps = std::min(steps, static_cast<size_t>(std::max(0.0, std::ceil(remaining / kStep))) + 1);
  }
  const float l = gain * stereo::leftGainBound(e.voice.pan);
  const float r = gain * stereo::rightGainBound(e.voice.pan);
  for (size_t k = 0; k < steps; ++k) {
    float env = envelopeOver(e, static_cast<double>(k) * kStep, static_cast<double>(k + 1) * kStep);
    left[k] += l * env;
    right[k] += r * env;
  }
}

std::vector<Mixer::Admission> Mixer::admitStarts() {
  std::vector<Admission> out;
  if (pending_.empty()) return out;
  std::unordered_map<const AudioClip*, int> perClip;
  std::unordered_map<std::string, int> perSet;
  std::vector<Entry*> starting;
  int effectStarts = 0;
  // The stable sort keeps request order among equal priorities. Ids already removed sort as
  // priority 0, which does not matter because the loop below skips them.
  std::stable_sort(pending_.begin(), pending_.end(), [this](uint32_t a, uint32_t b) {
    auto ia = voices_.find(a), ib = voices_.find(b);
    int pa = ia == voices_.end() ? 0 : ia->second.voice.priority;
    int pb = ib == voices_.end() ? 0 : ib->second.voice.priority;
    return pa > pb;
  });
  for (uint32_t id : pending_) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.pending) continue;  // stopped before it started
    Entry& e = it->second;
    e.pending = false;
    if (e.voice.bus == AudioBus::Effect) {
      // The || stops at the first cap, so a repeat of the same clip is refused without using up
      // one of its set's three places.
      bool over = ++perClip[e.voice.clip.get()] > kStartsPerClipPerFrame ||
                  ++perSet[AudioClipSet::setNameOf(e.voice.clip->name())] > kStartsPerSetPerFrame;
      if (over) {
        e.refused = true;
        out.push_back({id, false});
        continue;
      }
      ++effectStarts;
    }
    starting.push_back(&e);
  }
  pending_.clear();
  if (starting.empty()) return out;
  // Pointers to map elements stay valid here because nothing is inserted or erased before the
  // function returns.
  std::unordered_map<const Entry*, uint32_t> idOf;
  for (auto& [id, e] : voices_) idOf[&e] = id;

  // Only as far ahead as the starts sound (a loop: one turn of it, its peaks then repeat).
  size_t horizon = 1;
  for (const Entry* e : starting) {
    // The floor keeps the division finite at pitch 0; the horizon is cut to kHorizonSteps
    // afterwards anyway. A 0.5 s clip at pitch 2 needs 25 steps, plus one.
    double pitch = std::max(e->voice.pitch, 0.01f);
    double seconds = e->voice.clip->length() / pitch;
    horizon = std::max(horizon, static_cast<size_t>(std::ceil(seconds / kStep)) + 1);
  }
  horizon = std::min(horizon, kHorizonSteps);
  std::vector<float> left(horizon, 0), right(horizon, 0);
  // The curves begin with what already sounds. This frame's starts are left out, as their shares
  // are not settled yet; each is added below once granted.
  for (const auto& [id, e] : voices_)
    if (!e.pending && !e.refused && std::find(starting.begin(), starting.end(), &e) == starting.end())
      addToCurves(e, e.voice.gain * e.share * busGain(e) * trim_, left, right);

  // Four effect starts get half their gain each. Starts refused later for lack of room still count
  // here.
  const float share = effectStarts > 1 ? 1 / std::sqrt(static_cast<float>(effectStarts)) : 1.0f;
  for (Entry* e : starting) {
    e->share = e->voice.bus == AudioBus::Effect ? share : 1.0f;
    float asked = e->voice.gain * e->share * busGain(*e) * trim_;
    std::vector<float> wantL(horizon, 0), wantR(horizon, 0);
    addToCurves(*e, asked, wantL, wantR);
    // The tightest step on either channel decides: with 0.6 already on the left and 0.48 wanted,
    // 0.24 is free, so allowed is 0.5. A refused start adds nothing to the curves, leaving its
    // room to those after it.
    float allowed = 1;
    for (size_t k = 0; k < horizon; ++k) {
      if (wantL[k] > 0) allowed = std::min(allowed, std::max(0.0f, kCeiling - left[k]) / wantL[k]);
      if (wantR[k] > 0) allowed = std::min(allowed, std::max(0.0f, kCeiling - right[k]) / wantR[k]);
    }
    if (allowed < kLeastShare) {
      e->refused = true;
      out.push_back({idOf[e], false});
      continue;
    }
    out.push_back({idOf[e], true});
    e->share *= allowed;
    for (size_t k = 0; k < horizon; ++k) {
      left[k] += wantL[k] * allowed;
      right[k] += wantR[k] * allowed;
    }
    // A further loud start during the hold or the release begins the duck afresh.
    if (e->voice.bus == AudioBus::Effect && e->voice.gain * e->share * e->voice.clip->peak() >= kDuckFrom) {
      duckHeld_ = kDuckHold;
      duckReleased_ = 0;
    }
  }
  return out;
}

// Leaves trim_ out, so advance can work out a new trim from the raw sum. At least one step is
// required, because the maximum of an empty curve is dereferenced.
void Mixer::nearPeaks(size_t steps, float& left, float& right, bool effectsOnly) const {
  std::vector<float> l(steps, 0), r(steps, 0);
  for (const auto& [id, e] : voices_) {
    if (e.pending || e.refused || (effectsOnly && e.voice.bus != AudioBus::Effect)) continue;
    addToCurves(e, e.voice.gain * e.share * busGain(e), l, r);
  }
  left = *std::max_element(l.begin(), l.end());
  right = *std::max_element(r.begin(), r.end());
}

void Mixer::advance(double realSeconds) {
  for (auto& [id, e] : voices_) {
    // A voice not yet admitted stays at its beginning; refused ones do move on.
    if (e.pending) continue;
    e.position += realSeconds * e.voice.pitch;
    if (e.voice.loop && e.voice.clip->length() > 0) e.position = std::fmod(e.position, e.voice.clip->length());
  }
  if (duckHeld_ > 0)
    duckHeld_ -= realSeconds;
  else if (duckReleased_ < 1)
    duckReleased_ = std::min(1.0, duckReleased_ + realSeconds / kDuckRelease);
  // The release rises in a straight line: 0.4 s into it, half is done and the gain is 0.4 + 0.6 *
  // 0.5 = 0.7.
  float duck = duckHeld_ > 0 ? kDuckedGain : kDuckedGain + (1 - kDuckedGain) * static_cast<float>(duckReleased_);

  // The bed takes the room the effects leave it over the next few steps.
  float effectL = 0, effectR = 0;
  // Effects are measured first, as their peaks do not depend on bedGain_. The trim's measurement
  // further down does, so it must follow the new bed gain.
  nearPeaks(kNearSteps, effectL, effectR, true);
  float bedL = 0, bedR = 0;
  for (const auto& [id, e] : voices_) {
    if (e.pending || e.refused || e.voice.bus != AudioBus::Bed) continue;
    float env = envelopeOver(e, 0, kNearSteps * kStep);
    // Summed without bedGain_, so the room is a factor on the bed's full level: effects at 0.6 and
    // a bed of 0.4 give 0.24 / 0.4 = 0.6.
    bedL += e.voice.gain * e.share * stereo::leftGainBound(e.voice.pan) * env;
    bedR += e.voice.gain * e.share * stereo::rightGainBound(e.voice.pan) * env;
  }
  float room = 1;
  if (bedL > 0) room = std::min(room, std::max(0.0f, kCeiling - effectL) / bedL);
  if (bedR > 0) room = std::min(room, std::max(0.0f, kCeiling - effectR) / bedR);
  bedGain_ = std::clamp(std::min(duck, room), 0.0f, 1.0f);

  // The trim: whatever still stands over the ceiling (a pitch changed since a start was admitted).
  float left = 0, right = 0;
  nearPeaks(kNearSteps, left, right, false);
  float total = std::max(left, right);
  // Recovery is gradual but a cut is immediate: a total of 1.05 brings the trim straight down to
  // 0.8.
  trim_ = std::min(1.0f, trim_ * static_cast<float>(std::pow(kTrimRecoveryPerSecond, realSeconds)));
  if (total * trim_ > kCeiling) trim_ = kCeiling / total;
}

float Mixer::predictedPeak() const {
  float left = 0, right = 0;
  nearPeaks(1, left, right, false);
  return std::max(left, right) * trim_;
}

}  // namespace tumble
