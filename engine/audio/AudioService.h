#pragma once
// The audio module of the engine: owns the OpenAL Soft device and context, the device copies of
// clips, a pool of voices (library sources) that audio sources borrow while they sound, and the
// mixer that decides how loud each of them may be (engine/audio/Mixer.h).
//
// Playback state is kept in game logic, not read back from the library: a sound is playing until
// its clip's length divided by its pitch has passed in real seconds (frame by frame, so a pitch
// changed mid-play counts from then on). That holds with any backend, the null one included, and
// keeps tests independent of the machine's speed. Sounds follow real time: a time scale of 0
// (pause) does not stop them; the game lowers the pitch itself when it wants slow motion heard.
// A sound asked for during a frame starts at the frame's end, together with the frame's others.
//
// With no output device at all (no sound card and no null backend) the service logs one line and
// runs silently with the same state. A loopback device mixes nothing by itself: `render` asks it
// for the samples that follow, so a run can be heard offline, frame by frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AlDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"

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
  /// library or the mixer. Sources keep their state all the same.
  explicit AudioService(Silent);
  struct Loopback {
    int sampleRate = 48000;
    /// The library's output limiter; off, what is rendered is the mix as it sums.
    bool limiter = false;
  };
  /// Opens a loopback device rendering stereo float samples at `sampleRate`; without the
  /// extension the service is silent (and says so).
  explicit AudioService(Loopback loopback);
  ~AudioService() override;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// True when sounds reach an output (a sound card, the null, wave-file or loopback backend).
  bool hasDevice() const { return context_.ok(); }
  /// The library's name of the opened device, empty without one.
  std::string deviceName() const { return device_.name(); }

  /// Global volume of everything heard, in [0, 1] (values outside are clamped); 1 at start.
  void setListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }

  /// What the listener sees: the world x in the middle of the screen and half the screen's width
  /// in world units. Positional sounds are panned by where they are in it.
  void setListenerView(float centreX, float halfWidth);
  /// No view: every sound sits in the middle.
  void clearListenerView() { view_.reset(); }
  /// The pan in [-1, 1] of a sound at world x `x` (0 without a view).
  float panAt(float x) const;

  /// The audio's own generator (takes and pitch spreads), apart from the game's shared one, so
  /// what is heard never changes what is played.
  Random& random() { return random_; }

  /// Library sources in use: sounding now, about to start or finishing a sound whose tracked
  /// time is over.
  size_t voicesInUse() const { return voicesInUse_; }
  /// Most voices that sound at once; a play beyond it is silent but keeps its state.
  static constexpr size_t kMaxVoices = 128;

  /// Rendering a loopback device: the next `frames` stereo frames, interleaved left and right,
  /// full scale 1. Empty for any other device.
  std::vector<float> render(size_t frames);
  /// The same for `seconds` of output, carrying the fractions of a frame over, so that renders
  /// after every game frame keep the sound in step with the game however the frames fall.
  std::vector<float> renderFor(double seconds);
  /// Sample rate of a loopback device; 0 otherwise.
  int renderRate() const { return device_.isLoopback() && hasDevice() ? renderRate_ : 0; }

  /// One sound that started, as the mixer let it: for measuring a mix.
  struct Start {
    double seconds;  ///< rendered seconds of a loopback device at the start, else real seconds
    std::string clip;
    float gain;  ///< the voice's gain after the mixer
    float pitch;
    float pan;
    AudioBus bus;
  };
  /// Starts the service keeps a list of from now on (none by default).
  void recordStarts(bool on) { recordStarts_ = on; }
  const std::vector<Start>& starts() const { return starts_; }

  const Mixer& mixer() const { return mixer_; }

  /// Advances every playing source by the frame's real seconds, reclaims finished voices and
  /// sets the gains the mixer hands out.
  void beginFrame() override;
  /// Starts the sounds asked for during the frame.
  void endFrame() override;
  int order() const override { return 100; }

 private:
  friend class AudioSource;
  friend class AudioClip;
  struct VoiceStart {
    float gain = 1, pitch = 1, pan = 0;
    bool loop = false;
    AudioBus bus = AudioBus::Effect;
    int priority = 0;
  };
  /// A voice for `clip`, started at the frame's end, or 0 when it stays silent (no device, no
  /// library source free).
  uint32_t startVoice(const std::shared_ptr<AudioClip>& clip, const VoiceStart& start);
  /// Stops `voice` at once and returns its library source to the pool.
  void stopVoice(uint32_t voice);
  /// Lets `voice` finish what it plays and returns it to the pool when the library is done.
  void finishVoice(uint32_t voice);
  void setVoiceGain(uint32_t voice, float gain);
  void setVoicePitch(uint32_t voice, float pitch);
  void setVoicePan(uint32_t voice, float pan);
  void setVoiceLooping(uint32_t voice, bool loop);
  void addPlaying(AudioSource& source);
  void removePlaying(AudioSource& source);
  /// Drops the device copy of a clip that is being deleted.
  void releaseClip(uint64_t serial);

  struct Voice {
    unsigned source = 0;  // the library's
    std::shared_ptr<AudioClip> clip;
    float gain = 1;          // asked for by the audio source
    float appliedGain = -1;  // last given to the library
    bool started = false;
  };
  unsigned bufferFor(const AudioClip& clip);
  unsigned takeLibrarySource();
  void returnLibrarySource(unsigned source);
  void applyGain(uint32_t id, Voice& v);
  void reclaimFinished();
  void logOnce(bool& flag, const std::string& line);

  AlDevice device_;
  AlContext context_;
  int renderRate_ = 0;
  size_t renderedFrames_ = 0;
  double renderedSeconds_ = 0;
  double clock_ = 0;  // real seconds of frames
  float listenerVolume_ = 1;
  struct View {
    float centreX, halfWidth;
  };
  std::optional<View> view_;
  Random random_{0x5eed5011d};
  Mixer mixer_;
  std::unordered_map<uint64_t, unsigned> buffers_;  // clip serial -> library buffer
  std::unordered_map<uint32_t, Voice> voices_;
  uint32_t nextVoice_ = 1;
  std::vector<unsigned> idleSources_;
  struct Finishing {
    unsigned source;
    std::shared_ptr<AudioClip> clip;  // keeps the buffer alive while it still sounds
  };
  std::vector<Finishing> finishing_;
  size_t sourcesMade_ = 0;
  size_t voicesInUse_ = 0;
  std::vector<AudioSource*> playing_;
  bool recordStarts_ = false;
  std::vector<Start> starts_;
  bool warnedVoices_ = false;
  bool warnedBuffer_ = false;
};

}  // namespace tumble
