#pragma once
// The audio module of the engine: owns the OpenAL Soft device and context, the device copies of
// clips, and a pool of voices (library sources) that audio sources borrow while they sound.
//
// Playback state is kept in game logic, not read back from the library: a sound is playing until
// its clip's length divided by its pitch has passed in real seconds (frame by frame, so a pitch
// changed mid-play counts from then on). That holds with any backend, the null one included, and
// keeps tests independent of the machine's speed. Sounds follow real time: a time scale of 0
// (pause) does not stop them; the game lowers the pitch itself when it wants slow motion heard.
//
// With no output device at all (no sound card and no null backend) the service logs one line and
// runs silently with the same state. A loopback device mixes nothing by itself: `renderFor` asks
// it for the samples that follow, so a run can be heard offline (a video clip's sound).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AlDevice.h"
#include "engine/core/EngineSystem.h"

namespace tumble {

class AudioClip;
class AudioSource;

class AudioService : public EngineService {
 public:
  /// Opens the default output device.
  AudioService();
  /// Opens the device called `deviceName` (empty: the default); a device that does not open
  /// leaves the service silent.
  explicit AudioService(const std::string& deviceName);
  struct Silent {};
  /// Opens no device: for runs nobody hears (headless play), which then spend no time on the
  /// library. Sources keep their state all the same.
  explicit AudioService(Silent);
  struct Loopback {
    int sampleRate = 48000;
    /// The library's output limiter, which keeps a loud mix from clipping as a sound card's does.
    bool limiter = true;
  };
  /// Opens a loopback device rendering stereo float samples at `sampleRate`; without the
  /// extension the service is silent (and says so).
  explicit AudioService(Loopback loopback);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// True when sounds reach an output (a sound card, the null or the wave-file backend).
  bool hasDevice() const { return context_.ok(); }
  /// The library's name of the opened device, empty without one.
  std::string deviceName() const { return device_.name(); }

  /// Global volume of everything heard, in [0, 1] (values outside are clamped); 1 at start.
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  /// Library sources in use: sounding now or finishing a sound whose tracked time is over.
  size_t voicesInUse() const { return voicesInUse_; }
  /// Most voices that sound at once; a play beyond it is silent but keeps its state.
  static constexpr size_t kMaxVoices = 128;

  /// Rendering a loopback device: the next `frames` stereo frames, interleaved left and right,
  /// full scale 1. Empty for any other device.
  std::vector<float> render(size_t frames);
  /// The same for `seconds` of output, carrying the fractions of a frame over, so that renders
  /// of any length keep the sound in step with the picture.
  std::vector<float> renderFor(double seconds);
  /// Sample rate of a loopback device; 0 otherwise.
  int renderRate() const { return device_.isLoopback() && hasDevice() ? renderRate_ : 0; }

  /// Advances every playing source by the frame's real seconds; reclaims finished voices.
  void beginFrame() override;
  int order() const override { return 100; }

 private:
  friend class AudioSource;
  friend class AudioClip;
  /// A voice set up for a 2D sound with `clip`'s data attached, or 0 when none can be had.
  unsigned startVoice(const std::shared_ptr<AudioClip>& clip, float gain, float pitch, bool loop);
  /// Stops `voice` at once and returns it to the pool.
  void stopVoice(unsigned voice);
  /// Lets `voice` finish what it plays and returns it to the pool when the library is done.
  void finishVoice(unsigned voice, std::shared_ptr<AudioClip> clip);
  void setVoiceGain(unsigned voice, float gain);
  void setVoicePitch(unsigned voice, float pitch);
  void setVoiceLooping(unsigned voice, bool loop);
  void addPlaying(AudioSource& source);
  void removePlaying(AudioSource& source);
  /// Drops the device copy of a clip that is being deleted.
  void releaseClip(uint64_t serial);

  unsigned bufferFor(const AudioClip& clip);
  void reclaimFinished();
  void logOnce(bool& flag, const std::string& line);

  AlDevice device_;
  AlContext context_;
  float listenerVolume_ = 1;
  std::unordered_map<uint64_t, unsigned> buffers_;  // clip serial -> library buffer
  std::vector<unsigned> idleVoices_;
  struct Finishing {
    unsigned voice;
    std::shared_ptr<AudioClip> clip;  // keeps the buffer alive while it still sounds
  };
  std::vector<Finishing> finishing_;
  size_t voicesMade_ = 0;
  size_t voicesInUse_ = 0;
  std::vector<AudioSource*> playing_;
  int renderRate_ = 0;
  uint64_t renderedFrames_ = 0;
  double renderedSeconds_ = 0;
  bool warnedVoices_ = false;
  bool warnedBuffer_ = false;
};

}  // namespace tumble
