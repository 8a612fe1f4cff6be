#pragma once
// The mix's headroom: decides how loud each voice may sound so that everything together stays
// under a ceiling on both output channels before any limiter, and keeps a bed (wind, ambience)
// under the effects. Pure bookkeeping over the clips' peak envelopes, no library calls; the audio
// service applies the gains it hands out.
//
// A frame's starts are admitted together at the frame's end: at most one voice of a clip and a
// few of a variant set start per frame (more of them at once would only add up in phase), the
// starts of one frame share their gain, and each start is then scaled down as far as its peaks,
// over its whole length, would push the predicted sum of everything sounding past the ceiling.
// The bed is ducked under a loud start and never rises past the room the effects leave it; a
// last trim over everything catches what the predictions could not know (pitches changed later).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tumble {

class AudioClip;

/// Which part of the mix a voice belongs to.
enum class AudioBus {
  Effect,  ///< events: hits, blasts, shots; admitted under the ceiling as they start
  Bed,     ///< the continuous layer under them (wind, ambience): ducked and fitted around the effects
};

class Mixer {
 public:
  /// Largest predicted magnitude on either output channel: -1.5 dBFS, below -1 dBFS with room for
  /// the envelopes' coarseness.
  static constexpr float kCeiling = 0.84f;
  static constexpr int kStartsPerClipPerFrame = 1;
  static constexpr int kStartsPerSetPerFrame = 3;
  /// Real seconds of one step of the predictions.
  static constexpr double kStep = 0.01;
  /// How far ahead a start's peaks are checked, in real seconds.
  static constexpr double kHorizon = 3.0;
  /// A start whose granted peak reaches this ducks the bed...
  static constexpr float kDuckFrom = 0.3f;
  /// ...to this gain, held for `kDuckHold` seconds and released over `kDuckRelease` seconds.
  static constexpr float kDuckedGain = 0.4f;
  static constexpr double kDuckHold = 0.25, kDuckRelease = 0.8;
  /// Less of its gain than this and a start is not worth a voice.
  static constexpr float kLeastShare = 0.05f;

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;   ///< what the source asks for
    float pitch = 1;
    float pan = 0;
    bool loop = false;
    AudioBus bus = AudioBus::Effect;
    /// Starts of one frame are admitted from the highest priority down (in the order asked for
    /// among equals), so what must be heard (a bone's crack) takes the room before the rest.
    int priority = 0;
  };

  /// A voice asks to start at the end of this frame; `id` is the caller's, unique while it lives.
  void start(uint32_t id, Voice voice);
  /// The voice is gone (stopped or done); it no longer counts.
  void remove(uint32_t id);
  void setGain(uint32_t id, float gain);
  void setPitch(uint32_t id, float pitch);
  void setPan(uint32_t id, float pan);
  void setLoop(uint32_t id, bool loop);

  struct Admission {
    uint32_t id;
    bool plays;  ///< false: refused by the per-frame cap; it stays silent for its whole length
  };
  /// Admits the starts asked for since the last call. A start that the per-frame cap refuses,
  /// or that would be left less than `kLeastShare` of its gain, does not play.
  std::vector<Admission> admitStarts();
  /// Moves every voice on by `realSeconds` and works out the bed's and the trim's gains.
  void advance(double realSeconds);

  /// The factor the voice's own gain is multiplied by now (0 for a refused or unknown voice).
  float factor(uint32_t id) const;
  /// The voice as the mixer knows it, or null.
  const Voice* voice(uint32_t id) const;
  /// The peak each output channel is predicted to reach over the next step, with every factor.
  float predictedPeak() const;
  size_t voices() const { return voices_.size(); }
  float bedGain() const { return bedGain_; }

 private:
  struct Entry {
    Voice voice;
    double position = 0;  ///< clip seconds
    float share = 1;      ///< granted at the start
    bool pending = true;
    bool refused = false;
  };
  /// Largest envelope value the voice reaches from `from` to `to` real seconds from now.
  static float envelopeOver(const Entry& e, double from, double to);
  float busGain(const Entry& e) const { return e.voice.bus == AudioBus::Bed ? bedGain_ : 1.0f; }
  /// Adds the predicted per-channel peaks of `e` at `gain` to the curves, step by step.
  static void addToCurves(const Entry& e, float gain, std::vector<float>& left, std::vector<float>& right);
  /// Predicted peak of each channel over the next `steps` steps of everything admitted.
  void nearPeaks(size_t steps, float& left, float& right, bool effectsOnly) const;

  std::unordered_map<uint32_t, Entry> voices_;
  std::vector<uint32_t> pending_;
  float bedGain_ = 1;
  float trim_ = 1;
  double duckHeld_ = 0;      ///< seconds of full duck left
  double duckReleased_ = 1;  ///< share of the release done, 1 when not ducked
};

}  // namespace tumble
