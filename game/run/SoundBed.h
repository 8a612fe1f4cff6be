#pragma once
// What is heard under the events of a run: the level's ambience the whole time the scene plays,
// wind that follows the doll's speed while it moves, a rush of air at the launch and a sting when
// the run ends. It also tells the listener what the camera sees, so the sounds of the run sit in
// the stereo picture where they happen. All of it only with the player's sound setting on, and
// none of it draws from the game's random numbers.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/InRun.h"

namespace tumble {

class AudioSource;

class SoundBed : public Behaviour, public InRun {
 public:
  /// Volume of the level's ambience.
  static constexpr float kAmbienceVolume = 0.22f;
  /// The wind's volume for the doll's hip moving at `speed` world units a second, on the ground
  /// or in the air; 0 while the doll is still.
  static float windVolume(float speed, bool grounded);
  /// The wind's pitch at that speed (faster air whistles higher).
  static float windPitch(float speed);
  /// The ambience clip of a level: machines for the town and factory levels, open air elsewhere.
  static std::string ambienceFor(int levelID);

  Ref<AudioSource> ambience, wind, whoosh, sting;

 protected:
  void awake() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  AudioSource& addSource(const char* name, const char* clip);
  void followCamera();
  void followDoll(bool soundOn);
  void markStateChanges(bool soundOn);

  GAMESTATE lastState_ = GAMESTATE::JUST_LOADED;
  int ambienceLevel_ = -1;  // the level whose ambience is loaded
  float windLevel_ = 0;     // the wind's smoothed volume
};

}  // namespace tumble
