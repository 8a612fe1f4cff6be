#pragma once
// A sound emitter on a scene object: a clip played from its start, once or looping, plus any
// number of one-shot clips laid over it. Volume and pitch apply at once to everything it plays.
// Sounds are heard the same from everywhere (the game is 2D). Disabling the component,
// deactivating or destroying its object stops it.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace tumble {

class AudioClip;
class AudioService;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  /// The clip `play` plays; changing it stops the clip playing now (one-shots go on).
  void setClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }

  /// Plays the clip from its start, restarting it when it plays already. Works from the moment
  /// the component is added (a sibling's creation step may call it). Without a clip, or on a
  /// disabled source or an inactive object (which logs one line), nothing happens.
  void play();
  /// Stops the clip and every one-shot at once.
  void stop();
  /// Plays `clip` once over whatever plays, at `volumeScale` times the source's volume.
  void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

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
  /// Playback speed and pitch factor in [0, 16] (clamped); 1 by default. 0.5 plays an octave
  /// lower, at half speed, so the clip lasts twice as long.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }

 protected:
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioService;
  /// Advances playback by `realSeconds`, once a frame. Returns whether anything still plays.
  bool advance(double realSeconds);
  struct Playback {
    std::shared_ptr<AudioClip> clip;
    unsigned voice = 0;  // 0: silent (no device, or no voice was free)
    double position = 0;
    float volumeScale = 1;
    bool active = false;
  };
  void begin(Playback& p, std::shared_ptr<AudioClip> clip, float volumeScale, bool loop);
  void end(Playback& p, bool naturally);
  AudioService* service() const;
  bool canPlay() const;
  void updateRegistration();

  std::shared_ptr<AudioClip> clip_;
  Playback main_;
  std::vector<Playback> oneShots_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool registered_ = false;
};

}  // namespace tumble
