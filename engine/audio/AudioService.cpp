#include "engine/audio/AudioService.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

AudioService::AudioService() : AudioService(std::string()) {}

AudioService::AudioService(const std::string& deviceName) : device_(deviceName), context_(device_) {
  if (!device_.ok())
    logLine("audio: no output device" + (deviceName.empty() ? std::string() : " '" + deviceName + "'") +
            "; sounds keep their state but are silent");
  else if (!context_.ok())
    logLine("audio: cannot create a context on '" + device_.name() + "'; sounds keep their state but are silent");
  if (hasDevice()) alListenerf(AL_GAIN, listenerVolume_);
}

AudioService::AudioService(Silent) : context_(device_) {}

AudioService::~AudioService() {
  // Sources outlive the service only in an engine's teardown order gone wrong; never leave them
  // pointing at freed voices.
  assert(playing_.empty() && "AudioService: destroyed while sources still play");
  if (!hasDevice()) return;
  for (auto& f : finishing_) alSourceStop(f.voice);
  std::vector<unsigned> all = idleVoices_;
  for (auto& f : finishing_) all.push_back(f.voice);
  for (unsigned v : all) {
    alSourcei(v, AL_BUFFER, 0);
    alDeleteSources(1, &v);
  }
  for (auto& [serial, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

void AudioService::logOnce(bool& flag, const std::string& line) {
  if (flag) return;
  flag = true;
  logLine(line);
}

void AudioService::setListenerVolume(float volume) {
  listenerVolume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
  if (hasDevice()) alListenerf(AL_GAIN, listenerVolume_);
}

unsigned AudioService::bufferFor(const AudioClip& clip) {
  if (auto it = buffers_.find(clip.serial()); it != buffers_.end()) return it->second;
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    logOnce(warnedBuffer_, "audio: cannot make a buffer for '" + clip.name() + "'; it plays silently");
    return 0;
  }
  const auto& s = clip.samples();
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

void AudioService::releaseClip(uint64_t serial) {
  auto it = buffers_.find(serial);
  if (it == buffers_.end()) return;
  alDeleteBuffers(1, &it->second);
  buffers_.erase(it);
}

unsigned AudioService::startVoice(const std::shared_ptr<AudioClip>& clip, float gain, float pitch, bool loop) {
  if (!hasDevice() || !clip || clip->frames() == 0) return 0;
  ALuint buffer = bufferFor(*clip);
  if (!buffer) return 0;
  if (idleVoices_.empty()) reclaimFinished();
  ALuint voice = 0;
  if (!idleVoices_.empty()) {
    voice = idleVoices_.back();
    idleVoices_.pop_back();
  } else if (voicesMade_ < kMaxVoices) {
    alGetError();
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR) voice = 0;
    if (voice) {
      ++voicesMade_;
      // Every sound is heard as if at the listener: no distance, no panning.
      alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(voice, AL_POSITION, 0, 0, 0);
      alSourcef(voice, AL_ROLLOFF_FACTOR, 0);
    }
  }
  if (!voice) {
    logOnce(warnedVoices_,
            "audio: more than " + std::to_string(kMaxVoices) + " sounds at once; the extra ones are silent");
    return 0;
  }
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice, AL_GAIN, gain);
  alSourcef(voice, AL_PITCH, pitch);
  alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(voice);
  ++voicesInUse_;
  return voice;
}

void AudioService::stopVoice(unsigned voice) {
  if (!voice) return;
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  idleVoices_.push_back(voice);
  --voicesInUse_;
}

void AudioService::finishVoice(unsigned voice, std::shared_ptr<AudioClip> clip) {
  if (!voice) return;
  // The tracked time is over; the library may still be mixing the last few milliseconds. Cutting
  // it off here would make what is heard depend on how frames fall.
  alSourcei(voice, AL_LOOPING, AL_FALSE);
  finishing_.push_back({voice, std::move(clip)});
}

void AudioService::reclaimFinished() {
  for (size_t i = 0; i < finishing_.size();) {
    ALint state = AL_STOPPED;
    alGetSourcei(finishing_[i].voice, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
      ++i;
      continue;
    }
    stopVoice(finishing_[i].voice);
    finishing_[i] = std::move(finishing_.back());
    finishing_.pop_back();
  }
}

void AudioService::setVoiceGain(unsigned voice, float gain) {
  if (voice) alSourcef(voice, AL_GAIN, gain);
}

void AudioService::setVoicePitch(unsigned voice, float pitch) {
  if (voice) alSourcef(voice, AL_PITCH, pitch);
}

void AudioService::setVoiceLooping(unsigned voice, bool loop) {
  if (voice) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioService::addPlaying(AudioSource& source) {
  assert(std::find(playing_.begin(), playing_.end(), &source) == playing_.end() && "AudioService: source added twice");
  playing_.push_back(&source);
}

void AudioService::removePlaying(AudioSource& source) {
  auto it = std::find(playing_.begin(), playing_.end(), &source);
  if (it != playing_.end()) playing_.erase(it);
}

void AudioService::beginFrame() {
  double dt = Engine::current().time().unscaledDeltaTime;
  // advance() never calls game code, so the list cannot change under this loop except through
  // the source that is being advanced leaving it (which it reports instead).
  for (size_t i = 0; i < playing_.size();) {
    if (playing_[i]->advance(dt))
      ++i;
    else
      playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (hasDevice()) reclaimFinished();
}

}  // namespace tumble
