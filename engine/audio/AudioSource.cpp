/*
 * Plays one main clip and a list of overlapping one-shots, tracking by elapsed time what still
 * plays while voices borrowed from the audio service make the sound. Both kinds start in begin,
 * which asks for a voice, and finish in end, which gives it back. Starting or stopping then calls
 * updateRegistration, which keeps the source on the service's list while something is active. From
 * there advance moves the positions on and ends what has run out.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tumble {

namespace {
constexpr float kMaxPitch = 16;
// Sums of frame times fall a few ulps short of the length they add up to.
constexpr double kEndEpsilon = 1e-9;
float clampOrZero(float v, float hi) { return v >= 0 ? std::min(v, hi) : 0.0f; }  // NaN gives 0
}  // namespace

AudioSource::~AudioSource() {
  // A component removed before it ever woke (on an inactive object) may still hold sounds.
  if (main_.active || !oneShots_.empty()) stop();
}

AudioService* AudioSource::service() const {
  Engine* engine = Engine::currentOrNull();
  return engine ? &engine->service<AudioService>() : nullptr;
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // The old playback ends before clip_ changes; the new clip stays silent until play is called.
  if (main_.active) end(main_, false);
  clip_ = std::move(clip);
  updateRegistration();
}

void AudioSource::begin(Playback& p, std::shared_ptr<AudioClip> clip, float volumeScale, bool loop) {
  if (p.active) end(p, false);
  AudioService* audio = service();
  p.volumeScale = volumeScale;
  p.position = 0;
  // A clip without frames never becomes active, so advance can rely on a length above zero.
  // Without a voice the playback is still active and its time still counts.
  p.active = clip->frames() > 0;
  p.voice = p.active && audio ? audio->startVoice(clip, volume_ * volumeScale, pitch_, loop) : 0;
  p.clip = std::move(clip);
}

// A natural end lets the voice play out its last samples and hands over the clip, which must
// outlive them; otherwise the sound is cut at once. The clip is passed on before p.clip lets go of
// it.
void AudioSource::end(Playback& p, bool naturally) {
  if (AudioService* audio = p.voice ? service() : nullptr) {
    if (naturally)
      audio->finishVoice(p.voice, p.clip);
    else
      audio->stopVoice(p.voice);
  }
  p.voice = 0;
  p.active = false;
  p.clip.reset();
}

bool AudioSource::canPlay() const {
  // Enabled on an active object is enough: a sibling's creation step (a vehicle starting its
  // engine sound) runs before this component's own onEnable.
  return enabled() && object().activeInHierarchy() && !isDestroyRequested();
}

void AudioSource::play() {
  if (!clip_) return;
  if (!canPlay()) {
    logLine("audio: cannot play '" + clip_->name() + "' on the inactive object '" + object().name() + "'");
    return;
  }
  begin(main_, clip_, 1, loop_);
  updateRegistration();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  if (!canPlay()) {
    logLine("audio: cannot play '" + clip->name() + "' on the inactive object '" + object().name() + "'");
    return;
  }
  Playback& p = oneShots_.emplace_back();
  begin(p, std::move(clip), clampOrZero(volumeScale, 1), false);
  if (!p.active) oneShots_.pop_back();
  updateRegistration();
}

void AudioSource::stop() {
  if (main_.active) end(main_, false);
  for (Playback& p : oneShots_) end(p, false);
  oneShots_.clear();
  updateRegistration();
}

bool AudioSource::isPlaying() const { return main_.active || !oneShots_.empty(); }

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  if (main_.voice)
    if (AudioService* audio = service()) audio->setVoiceLooping(main_.voice, loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = clampOrZero(volume, 1);
  AudioService* audio = nullptr;
  if (main_.voice || !oneShots_.empty()) audio = service();
  if (!audio) return;
  audio->setVoiceGain(main_.voice, volume_ * main_.volumeScale);
  // The two factors multiply: a source at 0.5 with a one-shot scaled by 0.5 gives a gain of 0.25.
  for (Playback& p : oneShots_) audio->setVoiceGain(p.voice, volume_ * p.volumeScale);
}

void AudioSource::setPitch(float pitch) {
  pitch_ = clampOrZero(pitch, kMaxPitch);
  AudioService* audio = nullptr;
  if (main_.voice || !oneShots_.empty()) audio = service();
  if (!audio) return;
  audio->setVoicePitch(main_.voice, pitch_);
  for (Playback& p : oneShots_) audio->setVoicePitch(p.voice, pitch_);
}

bool AudioSource::advance(double realSeconds) {
  // Position is in clip seconds: at pitch 0.5 a frame of 0.5 s adds 0.25, so a 2 s clip lasts 4 s.
  double step = realSeconds * pitch_;
  if (main_.active) {
    main_.position += step;
    double length = main_.clip->length();
    if (main_.position >= length - kEndEpsilon) {
      // Wrapping keeps the overshoot, so a 2 s loop that reaches 2.1 goes on from 0.1 and does not
      // drift.
      if (loop_)
        main_.position = std::fmod(main_.position, length);
      else
        end(main_, true);
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    Playback& p = oneShots_[i];
    p.position += step;
    if (p.position < p.clip->length() - kEndEpsilon) {
      ++i;
      continue;
    }
    end(p, true);
    oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The flag is set here without a removePlaying call, so a caller that gets false must take the
  // source off its list itself.
  registered_ = isPlaying();
  return registered_;
}

void AudioSource::updateRegistration() {
  bool want = isPlaying();
  if (want == registered_) return;
  AudioService* audio = service();
  // Without an engine registered_ keeps its old value, so a later call tries again.
  if (!audio) return;
  if (want)
    audio->addPlaying(*this);
  else
    audio->removePlaying(*this);
  registered_ = want;
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() { stop(); }

}  // namespace tumble
