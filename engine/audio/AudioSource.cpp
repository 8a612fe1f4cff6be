/*
 * Keeps the playing state of one object's sounds: a main playback and any number of one-shots over
 * it. begin fixes pan and pitch variation for a play and asks the AudioService for a voice, which
 * may be 0; position, looping and ending are tracked here either way. While something plays the
 * source is registered with the service, whose beginFrame calls advance. Each path that starts or
 * stops a sound outside advance must finish with updateRegistration, or the service's list would
 * no longer match.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipSet.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace tumble {

namespace {
constexpr float kMaxPitch = 16;
constexpr float kMaxBoost = 16;
// A spread of at most 0.5 keeps the random pitch factor between 0.5 and 1.5, so it never reaches
// 0.
constexpr float kMaxSpread = 0.5f;
// Sums of frame times fall a few ulps short of the length they add up to.
constexpr double kEndEpsilon = 1e-9;
float clampOrZero(float v, float hi) { return v >= 0 ? std::min(v, hi) : 0.0f; }  // NaN gives 0
}  // namespace

AudioSource::~AudioSource() {
  // A component removed before it ever woke (on an inactive object) may still hold sounds.
  if (main_.active || !oneShots_.empty()) stop();
}

// Null when there is no current engine, as can happen when components are destroyed late. Callers
// then go on without sound.
AudioService* AudioSource::service() const {
  Engine* engine = Engine::currentOrNull();
  return engine ? &engine->service<AudioService>() : nullptr;
}

// Giving the clip that is already set does not interrupt it, but still drops the set, so later
// plays stop changing takes.
void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  set_.reset();
  if (clip == clip_) return;
  if (main_.active) end(main_, false);
  clip_ = std::move(clip);
  updateRegistration();
}

void AudioSource::setClipSet(std::shared_ptr<AudioClipSet> set) {
  if (set == set_) return;
  if (main_.active) end(main_, false);
  set_ = std::move(set);
  // The first take stands in until play draws one. With a null set the current clip stays.
  if (set_) clip_ = set_->clips().front();
  updateRegistration();
}

float AudioSource::placePan(AudioService* audio) const {
  if (!positional_) return pan_;
  return audio ? audio->panAt(transform().position().x) : 0.0f;
}

// `clip` must not be null. A clip without frames leaves the playback inactive, and callers of
// one-shots then remove it. A given `x` fixes the pan for the whole play, while a positional sound
// without one is marked to follow its object.
void AudioSource::begin(Playback& p, std::shared_ptr<AudioClip> clip, float volumeScale, bool loop,
                        std::optional<float> x) {
  if (p.active) end(p, false);
  AudioService* audio = service();
  p.volumeScale = volumeScale;
  p.position = 0;
  p.tune = spread_ > 0 && audio ? audio->random().range(1 - spread_, 1 + spread_) : 1.0f;
  p.follows = positional_ && !x;
  p.pan = x ? (audio ? audio->panAt(*x) : 0.0f) : placePan(audio);
  p.active = clip->frames() > 0;
  p.voice = 0;
  if (p.active && audio) {
    AudioService::VoiceStart start;
    // Volume 0.5, boost 2 and a scale of 0.5 ask for a gain of 0.5; the mixer may still change it.
    start.gain = volume_ * boost_ * volumeScale;
    start.pitch = pitch_ * p.tune;
    start.pan = p.pan;
    start.loop = loop;
    start.bus = bus_;
    start.priority = priority_;
    p.voice = audio->startVoice(clip, start);
  }
  p.clip = std::move(clip);
}

// A natural end lets the library play out its last samples, any other end cuts the sound off. The
// playback can be reused afterwards, but its clip is gone.
void AudioSource::end(Playback& p, bool naturally) {
  if (AudioService* audio = p.voice ? service() : nullptr) {
    if (naturally)
      audio->finishVoice(p.voice);
    else
      audio->stopVoice(p.voice);
  }
  p.voice = 0;
  p.active = false;
  p.clip.reset();
}

bool AudioSource::canPlay(const AudioClip& clip) const {
  // Enabled on an active object is enough: a sibling's creation step (a vehicle starting its
  // engine sound) runs before this component's own onEnable.
  if (enabled() && object().activeInHierarchy() && !isDestroyRequested()) return true;
  logLine("audio: cannot play '" + clip.name() + "' on the inactive object '" + object().name() + "'");
  return false;
}

void AudioSource::play(float volumeScale) {
  if (!clip_ || !canPlay(*clip_)) return;
  if (set_) {
    AudioService* audio = service();
    Random fallback;
    // The take is drawn only after canPlay has agreed, so a refused play does not use one up.
    clip_ = set_->next(audio ? audio->random() : fallback);
  }
  begin(main_, clip_, clampOrZero(volumeScale, 1), loop_, std::nullopt);
  updateRegistration();
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip || !canPlay(*clip)) return;
  Playback& p = oneShots_.emplace_back();
  begin(p, std::move(clip), clampOrZero(volumeScale, 1), false, std::nullopt);
  // Nothing sounds for an empty clip, and an entry left behind would make isPlaying true.
  if (!p.active) oneShots_.pop_back();
  updateRegistration();
}

void AudioSource::playOneShotAt(std::shared_ptr<AudioClip> clip, float x, float volumeScale) {
  if (!clip || !canPlay(*clip)) return;
  Playback& p = oneShots_.emplace_back();
  begin(p, std::move(clip), clampOrZero(volumeScale, 1), false, x);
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
  // Only the main playback loops; one-shots begin with looping off and are left alone.
  if (main_.voice)
    if (AudioService* audio = service()) audio->setVoiceLooping(main_.voice, loop);
}

void AudioSource::setVolume(float volume) {
  volume_ = clampOrZero(volume, 1);
  AudioService* audio = nullptr;
  if (main_.voice || !oneShots_.empty()) audio = service();
  if (!audio) return;
  // The main voice may be 0 here when only one-shots sound. No voice has that id, so the call does
  // nothing.
  audio->setVoiceGain(main_.voice, volume_ * boost_ * main_.volumeScale);
  for (Playback& p : oneShots_) audio->setVoiceGain(p.voice, volume_ * boost_ * p.volumeScale);
}

// Only stored: sounds already playing take it up at the next setVolume, others when they begin.
void AudioSource::setBoost(float boost) { boost_ = clampOrZero(boost, kMaxBoost); }

void AudioSource::setPitch(float pitch) {
  pitch_ = clampOrZero(pitch, kMaxPitch);
  AudioService* audio = nullptr;
  if (main_.voice || !oneShots_.empty()) audio = service();
  if (!audio) return;
  // The factor drawn in begin is applied again, so a pitch change keeps the variation of each
  // play.
  audio->setVoicePitch(main_.voice, pitch_ * main_.tune);
  for (Playback& p : oneShots_) audio->setVoicePitch(p.voice, pitch_ * p.tune);
}

void AudioSource::setPitchSpread(float spread) { spread_ = clampOrZero(spread, kMaxSpread); }

void AudioSource::setPan(float pan) { pan_ = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f; }

// Moves each playback on by real time multiplied by its pitch: 0.1 s at pitch 2 covers 0.2 s of
// the clip, and pitch 0 holds it in place. It must not call updateRegistration, because the
// service is walking its list; the return value tells it whether to keep this source.
bool AudioSource::advance(double realSeconds) {
  if (main_.active) {
    main_.position += realSeconds * pitch_ * main_.tune;
    double length = main_.clip->length();
    if (main_.position >= length - kEndEpsilon) {
      if (loop_)
        main_.position = std::fmod(main_.position, length);
      else
        end(main_, true);
    }
    if (main_.active && main_.follows && main_.voice) {
      AudioService* audio = service();
      float pan = placePan(audio);
      // The library is told only when the pan has changed, which spares a call per frame for an
      // object at rest.
      if (audio && pan != main_.pan) {
        main_.pan = pan;
        audio->setVoicePan(main_.voice, pan);
      }
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    Playback& p = oneShots_[i];
    p.position += realSeconds * pitch_ * p.tune;
    if (p.position < p.clip->length() - kEndEpsilon) {
      ++i;
      continue;
    }
    end(p, true);
    oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  registered_ = isPlaying();
  return registered_;
}

void AudioSource::updateRegistration() {
  bool want = isPlaying();
  if (want == registered_) return;
  AudioService* audio = service();
  // Without an engine registered_ keeps its old value, so a later call can still make the change.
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
