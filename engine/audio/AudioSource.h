#pragma once
// A sound emitter on a scene object: a clip played from its start, once or looping, plus any
// number of one-shot clips laid over it. Volume and pitch apply at once to everything it plays.
// A source may play the takes of a set in turn, each play at its own pitch within a spread, and
// sit in the stereo picture by where its object is on screen. Disabling the component,
// deactivating or destroying its object stops it.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace tumble {

class AudioClip;
class AudioClipSet;
class AudioService;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  /// The clip `play` plays; changing it stops the clip playing now (one-shots go on). Drops a set.
  void setClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  /// Takes for `play`: each play plays the set's next take (never the one before it). Stops the
  /// clip playing now; null goes back to a plain clip (the last take).
  void setClipSet(std::shared_ptr<AudioClipSet> set);
  const std::shared_ptr<AudioClipSet>& clipSet() const { return set_; }

  /// Plays the clip from its start, restarting it when it plays already, at `volumeScale` (in
  /// [0, 1]) times the source's volume. Works from the moment the component is added (a sibling's
  /// creation step may call it). Without a clip, or on a disabled source or an inactive object
  /// (which logs one line), nothing happens.
  void play(float volumeScale = 1);
  /// Stops the clip and every one-shot at once.
  void stop();
  /// Plays `clip` once over whatever plays, at `volumeScale` times the source's volume.
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  /// The same, heard from world x `x` (panned by it, whatever the source's own placement).
  void playOneShotAt(std::shared_ptr<AudioClip> clip, float x, float volumeScale = 1);

  /// True while the clip or a one-shot is playing: until the clip's length over the pitch has
  /// passed in real seconds (for ever while looping).
  bool isPlaying() const;
  /// Seconds into the clip (at pitch 1) of the clip now playing; 0 when it does not play.
  double time() const { return main_.active ? main_.position : 0.0; }

  /// Whether `play` repeats the clip until stopped; takes effect on a clip that plays now too.
  void setLoop(bool loop);
  bool loop() const { return loop_; }
  /// Gain in [0, 1] (clamped); 1 by default.
  void setVolume(float volume);
  float volume() const { return volume_; }
  /// A fixed gain in [0, 16] over the volume, for a clip mastered quieter than the volume its
  /// source is given expects; 1 by default. Applies from the next play.
  void setBoost(float boost);
  float boost() const { return boost_; }
  /// Playback speed and pitch factor in [0, 16] (clamped); 1 by default. 0.5 plays an octave
  /// lower, at half speed, so the clip lasts twice as long.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  /// Each play (clip or one-shot) is tuned by a factor drawn from [1 - spread, 1 + spread] (the
  /// audio's own generator), on top of the pitch; spread in [0, 0.5], 0 by default.
  void setPitchSpread(float spread);
  float pitchSpread() const { return spread_; }

  /// The part of the mix it plays in (effects by default).
  void setBus(AudioBus bus) { bus_ = bus; }
  AudioBus bus() const { return bus_; }
  /// Among the starts of one frame, higher priorities take the mix's room first; 0 by default.
  void setPriority(int priority) { priority_ = priority; }
  int priority() const { return priority_; }
  /// Pan in [-1, 1] (left to right) of what it plays from now on; 0 by default.
  void setPan(float pan);
  float pan() const { return pan_; }
  /// A positional source is panned by its object's world x in the listener's view: each play
  /// where it starts, and a looping clip as the object moves. Off by default.
  void setPositional(bool positional) { positional_ = positional; }
  bool positional() const { return positional_; }

 protected:
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioService;
  /// Advances playback by `realSeconds`, once a frame. Returns whether anything still plays.
  bool advance(double realSeconds);
  struct Playback {
    std::shared_ptr<AudioClip> clip;
    uint32_t voice = 0;  // 0: silent (no device, or no voice was free)
    double position = 0;
    float volumeScale = 1;
    float tune = 1;  // the play's own pitch factor
    float pan = 0;
    bool follows = false;  // panned by the object as it moves
    bool active = false;
  };
  void begin(Playback& p, std::shared_ptr<AudioClip> clip, float volumeScale, bool loop, std::optional<float> x);
  void end(Playback& p, bool naturally);
  AudioService* service() const;
  bool canPlay(const AudioClip& clip) const;
  float placePan(AudioService* audio) const;
  void updateRegistration();

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<AudioClipSet> set_;
  Playback main_;
  std::vector<Playback> oneShots_;
  float volume_ = 1;
  float boost_ = 1;
  float pitch_ = 1;
  float spread_ = 0;
  float pan_ = 0;
  AudioBus bus_ = AudioBus::Effect;
  int priority_ = 0;
  bool positional_ = false;
  bool loop_ = false;
  bool registered_ = false;
};

}  // namespace tumble
