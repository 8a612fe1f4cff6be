/*
 * Turns play requests from audio sources into OpenAL voices and lets the mixer decide which of
 * them sound and how loudly. A request takes a pooled library source and waits at gain 0; endFrame
 * then starts or refuses it. From there beginFrame moves the tracked positions on and updates
 * gains, and a voice whose time is over stays in finishing_ until the library has stopped playing
 * it. Device buffers are shared by all plays of a clip through its serial. Without a device only
 * the sources' own state advances.
 */
#include "engine/audio/AudioService.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/StereoPan.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

namespace {
// The library's pan law is the one the mixer's bounds were measured for: plain stereo panning,
// never a head-related filter, which a user's configuration could otherwise switch on. No effect
// slots are used, so the library's 256 voices are made without sends (0.75 MB less).
std::vector<ALCint> outputAttributes() { return {ALC_HRTF_SOFT, ALC_FALSE, ALC_MAX_AUXILIARY_SENDS, 0}; }

// Stereo and float must match what render allocates, which is two floats for each frame.
std::vector<ALCint> loopbackAttributes(const AudioService::Loopback& l) {
  return {ALC_FREQUENCY,           l.sampleRate,    ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
          ALC_FORMAT_TYPE_SOFT,    ALC_FLOAT_SOFT,  ALC_HRTF_SOFT,            ALC_FALSE,
          ALC_OUTPUT_LIMITER_SOFT, l.limiter ? ALC_TRUE : ALC_FALSE};
}

// The sources are relative to the listener and have no rolloff, so this position acts only as a
// direction and its distance does not change the loudness.
void placeSource(unsigned source, float pan) {
  stereo::Direction d = stereo::direction(pan);
  alSource3f(source, AL_POSITION, d.x, 0, d.z);
}
}  // namespace

AudioService::AudioService() : AudioService(std::string()) {}

// device_ is declared before context_ and so is opened first, which the context needs.
AudioService::AudioService(const std::string& deviceName)
    : device_(deviceName), context_(device_, outputAttributes()) {
  if (!device_.ok())
    logLine("audio: no output device" + (deviceName.empty() ? std::string() : " '" + deviceName + "'") +
            "; sounds keep their state but are silent");
  else if (!context_.ok())
    logLine("audio: cannot create a context on '" + device_.name() + "'; sounds keep their state but are silent");
  if (hasDevice()) alListenerf(AL_GAIN, listenerVolume_);
}

AudioService::AudioService(Silent) : context_(device_) {}

AudioService::AudioService(Loopback loopback)
    : device_(AlDevice::Loopback{}), context_(device_, loopbackAttributes(loopback)), renderRate_(loopback.sampleRate) {
  if (!device_.ok())
    logLine("audio: this OpenAL has no loopback device; sounds keep their state but are silent");
  else if (!context_.ok())
    logLine("audio: cannot render at " + std::to_string(loopback.sampleRate) +
            " Hz on the loopback device; sounds keep their state but are silent");
  if (hasDevice()) alListenerf(AL_GAIN, listenerVolume_);
}

AudioService::~AudioService() {
  // Sources outlive the service only in an engine's teardown order gone wrong; never leave them
  // pointing at freed voices.
  assert(playing_.empty() && "AudioService: destroyed while sources still play");
  // Without a context no library source or buffer was ever made, so there is nothing to delete.
  if (!hasDevice()) return;
  std::vector<unsigned> all = idleSources_;
  for (auto& f : finishing_) all.push_back(f.source);
  for (auto& [id, v] : voices_)
    if (v.source) all.push_back(v.source);
  // OpenAL refuses to delete a buffer that is still attached to a source, so every source, whether
  // idle, finishing or held by a voice, is stopped and detached before the buffers go.
  for (unsigned s : all) {
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    alDeleteSources(1, &s);
  }
  for (auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

void AudioService::logOnce(bool& flag, const std::string& line) {
  if (flag) return;
  flag = true;
  logLine(line);
}

void AudioService::setListenerVolume(float volume) {
  // NaN fails the comparison and becomes 0, so it never reaches the library.
  listenerVolume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  if (hasDevice()) alListenerf(AL_GAIN, listenerVolume_);
}

void AudioService::setListenerView(float centreX, float halfWidth) {
  // A centre or width that is not finite also clears the view. panAt can therefore divide by
  // halfWidth without a check of its own.
  if (halfWidth > 0 && std::isfinite(centreX) && std::isfinite(halfWidth))
    view_ = View{centreX, halfWidth};
  else
    view_.reset();
}

float AudioService::panAt(float x) const {
  if (!view_ || !std::isfinite(x)) return 0;
  // With the centre at 10 and a half width of 8, x = 14 gives 0.5, while x = 30 gives 2.5 and is
  // clamped to 1, so sounds off screen stay at the edge.
  return std::clamp((x - view_->centreX) / view_->halfWidth, -1.0f, 1.0f);
}

// Uploads a clip on its first play and finds it by serial afterwards. A failure returns 0 and is
// not remembered, so the next play of the clip tries again, but only the first failure is logged.
unsigned AudioService::bufferFor(const AudioClip& clip) {
  if (auto it = buffers_.find(clip.serial()); it != buffers_.end()) return it->second;
  // Clears an error left by an earlier call, which the check below would otherwise blame on this
  // buffer.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    logOnce(warnedBuffer_, "audio: cannot make a buffer for '" + clip.name() + "'; it plays silently");
    return 0;
  }
  const auto& s = clip.samples();
  // The size is given in bytes, counting the samples of both channels. Any channel count other
  // than 2 is loaded as mono.
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
               static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    logOnce(warnedBuffer_, "audio: cannot load '" + clip.name() + "' into the device; it plays silently");
    return 0;
  }
  buffers_[clip.serial()] = buffer;
  return buffer;
}

// No library source may still hold the buffer here. Voices and finishing_ keep a reference to
// their clip for that reason, and give it up only after their source is detached.
void AudioService::releaseClip(uint64_t serial) {
  auto it = buffers_.find(serial);
  if (it == buffers_.end()) return;
  alDeleteBuffers(1, &it->second);
  buffers_.erase(it);
}

// Looks for a source in the idle pool, then among sounds that have just ended, and makes a new one
// last. Sources go back to the pool instead of being deleted, so sourcesMade_ only grows and stops
// at kMaxVoices. The result is 0 when none can be had.
unsigned AudioService::takeLibrarySource() {
  if (idleSources_.empty()) reclaimFinished();
  ALuint source = 0;
  if (!idleSources_.empty()) {
    source = idleSources_.back();
    idleSources_.pop_back();
  } else if (sourcesMade_ < kMaxVoices) {
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) source = 0;
    if (source) {
      ++sourcesMade_;
      // Every sound is heard from the listener's place: no distance, only a direction for its pan.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0);
      // The mixer may hand a quiet clip more than unity gain; the library caps it at 1 otherwise.
      alSourcef(source, AL_MAX_GAIN, 16);
    }
  }
  if (!source)
    logOnce(warnedVoices_,
            "audio: more than " + std::to_string(kMaxVoices) + " sounds at once; the extra ones are silent");
  else
    ++voicesInUse_;
  return source;
}

void AudioService::returnLibrarySource(unsigned source) {
  if (!source) return;
  // The stop has to come first, because OpenAL does not let the buffer of a playing source be
  // changed.
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  idleSources_.push_back(source);
  --voicesInUse_;
}

// Prepares a voice without playing it; endFrame does that once the mixer has seen all requests of
// the frame. The buffer is fetched before the source, so a clip that fails to load takes nothing
// from the pool.
uint32_t AudioService::startVoice(const std::shared_ptr<AudioClip>& clip, const VoiceStart& start) {
  if (!hasDevice() || !clip || clip->frames() == 0) return 0;
  ALuint buffer = bufferFor(*clip);
  if (!buffer) return 0;
  unsigned source = takeLibrarySource();
  if (!source) return 0;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_GAIN, 0);
  alSourcef(source, AL_PITCH, start.pitch);
  alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  placeSource(source, start.pan);
  uint32_t id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;  // 0 means no voice
  // An applied gain of -1 is out of reach of real gains, so the first applyGain writes to the
  // library even when the gain is 0.
  voices_[id] = Voice{source, clip, start.gain, -1, false};
  mixer_.start(id, Mixer::Voice{clip, start.gain, start.pitch, start.pan, start.loop, start.bus, start.priority});
  return id;
}

void AudioService::stopVoice(uint32_t voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // The source is detached before the erase below drops the clip, since losing the last reference
  // may delete the buffer.
  returnLibrarySource(it->second.source);
  mixer_.remove(voice);
  voices_.erase(it);
}

// The mixer forgets the voice at once, although its source may sound a little longer and still
// counts in voicesInUse_. The id is dead from here on, and later calls with it do nothing.
void AudioService::finishVoice(uint32_t voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  mixer_.remove(voice);
  Voice& v = it->second;
  if (!v.started) {
    // It never started (asked for and done within one frame): nothing to hear out.
    returnLibrarySource(v.source);
  } else {
    // The tracked time is over; the library may still be mixing the last few milliseconds.
    // Cutting it off here would make what is heard depend on how frames fall.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    // Moving the clip reference along keeps its buffer from being deleted under a source that is
    // still playing.
    finishing_.push_back({v.source, std::move(v.clip)});
  }
  voices_.erase(it);
}

void AudioService::reclaimFinished() {
  for (size_t i = 0; i < finishing_.size();) {
    ALint state = AL_STOPPED;
    alGetSourcei(finishing_[i].source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
      ++i;
      continue;
    }
    returnLibrarySource(finishing_[i].source);
    // The last entry fills the gap and i stays where it is, so the moved entry is looked at next.
    // The order of this list has no meaning.
    finishing_[i] = std::move(finishing_.back());
    finishing_.pop_back();
  }
}

void AudioService::applyGain(uint32_t id, Voice& v) {
  // The requested gain is kept apart from the mixer's factor, so a new factor never builds on an
  // old one: 0.8 with a factor of 0.5 gives 0.4, and 0.8 again once the factor is back at 1.
  // Changes under 0.00001 are not sent.
  float gain = v.gain * mixer_.factor(id);
  if (std::fabs(gain - v.appliedGain) < 1e-5f) return;
  alSourcef(v.source, AL_GAIN, gain);
  v.appliedGain = gain;
}

void AudioService::setVoiceGain(uint32_t voice, float gain) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.gain = gain;
  mixer_.setGain(voice, gain);
  // A voice still waiting for endFrame only stores the gain, which is applied when it is admitted.
  if (it->second.started) applyGain(voice, it->second);
}

void AudioService::setVoicePitch(uint32_t voice, float pitch) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  mixer_.setPitch(voice, pitch);
  alSourcef(it->second.source, AL_PITCH, pitch);
}

void AudioService::setVoicePan(uint32_t voice, float pan) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  mixer_.setPan(voice, pan);
  placeSource(it->second.source, pan);
}

void AudioService::setVoiceLooping(uint32_t voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  mixer_.setLoop(voice, loop);
  alSourcei(it->second.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioService::addPlaying(AudioSource& source) {
  assert(std::find(playing_.begin(), playing_.end(), &source) == playing_.end() && "AudioService: source added twice");
  playing_.push_back(&source);
}

// A source that is not in the list is ignored, so removing it twice does no harm.
void AudioService::removePlaying(AudioSource& source) {
  auto it = std::find(playing_.begin(), playing_.end(), &source);
  if (it != playing_.end()) playing_.erase(it);
}

std::vector<float> AudioService::render(size_t frames) {
  if (!device_.isLoopback() || !hasDevice()) return {};
  std::vector<float> out(frames * 2, 0.0f);
  device_.render(out.data(), static_cast<int>(frames));
  renderedFrames_ += frames;
  return out;
}

std::vector<float> AudioService::renderFor(double seconds) {
  if (!device_.isLoopback() || !hasDevice() || !(seconds > 0)) return {};
  renderedSeconds_ += seconds;
  // The target comes from the total time. At 44100 Hz a step of 1/64 s is 689.0625 frames; sixteen
  // steps give 11025 in all, where rounding each by itself would give 11024. Frames taken by
  // direct calls to render count towards the target too.
  auto target = static_cast<size_t>(std::llround(renderedSeconds_ * renderRate_));
  return render(target > renderedFrames_ ? target - renderedFrames_ : 0);
}

// The order matters: sources that end in this frame pass their voices to finishing_ before it is
// searched, and the mixer moves on before its factors are read. Sources advance even without a
// device, so game logic sees the same playing state.
void AudioService::beginFrame() {
  double dt = Engine::current().time().unscaledDeltaTime;
  clock_ += dt;
  // advance() never calls game code, so the list cannot change under this loop except through
  // the source that is being advanced leaving it (which it reports instead).
  for (size_t i = 0; i < playing_.size();) {
    // A source that returns false has already cleared its own registration, so it is erased here
    // without a call to removePlaying.
    if (playing_[i]->advance(dt))
      ++i;
    else
      playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!hasDevice()) return;
  reclaimFinished();
  mixer_.advance(dt);
  for (auto& [id, v] : voices_)
    if (v.started) applyGain(id, v);
}

void AudioService::endFrame() {
  if (!hasDevice()) return;
  for (const Mixer::Admission& a : mixer_.admitStarts()) {
    auto it = voices_.find(a.id);
    if (it == voices_.end()) continue;
    Voice& v = it->second;
    if (!a.plays) {
      // Refused: the audio source keeps its state; its later calls find no voice.
      returnLibrarySource(v.source);
      voices_.erase(it);
      continue;
    }
    v.started = true;
    // The waiting voice still has gain 0, so its gain is set before it plays or the attack would
    // be lost.
    applyGain(a.id, v);
    alSourcePlay(v.source);
    if (recordStarts_) {
      const Mixer::Voice* m = mixer_.voice(a.id);
      double at = device_.isLoopback() ? static_cast<double>(renderedFrames_) / renderRate_ : clock_;
      starts_.push_back({at, v.clip->name(), v.appliedGain, m->pitch, m->pan, m->bus});
    }
  }
}

}  // namespace tumble
