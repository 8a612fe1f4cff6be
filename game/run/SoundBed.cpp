/*
 * Creates four child audio sources and drives them from lateUpdate(), which runs after the frame's
 * updates. Each pass hands the camera's view to the listener, plays one-shot sounds on a change of
 * run state, eases the wind towards the doll's speed, then matches the ambience to the level. The
 * last state, the wind level and the loaded ambience level are remembered between frames, so
 * sounds start on changes instead of restarting every frame.
 */
#include "game/run/SoundBed.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/GameRun.h"
#include "game/data/PlayerPersistentData.h"
#include "game/levels/Level.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

namespace {
// A hip slower than this is at rest: no wind.
constexpr float kStillSpeed = 1.0f;
// Speeds at which the wind starts to rise from its floor and reaches its loudest.
constexpr float kWindFrom = 3, kWindFull = 40;
constexpr float kWindFloor = 0.06f, kWindLoudest = 0.5f;
// Seconds the wind takes to follow a change of speed.
constexpr float kWindLag = 0.15f;
constexpr float kWhooshVolume = 0.7f, kStingVolume = 0.8f;
}  // namespace

float SoundBed::windVolume(float speed, bool grounded) {
  if (!(speed > kStillSpeed)) return 0;
  float rise = std::clamp((speed - kWindFrom) / (kWindFull - kWindFrom), 0.0f, 1.0f);
  float v = kWindFloor + (kWindLoudest - kWindFloor) * std::pow(rise, 0.7f);
  return grounded ? v * 0.5f : v;
}

// Runs from 0.85 at rest through 1.1 at speed 25 to 1.35 at 50, and stays there above it.
float SoundBed::windPitch(float speed) { return 0.85f + 0.5f * std::clamp(speed / 50.0f, 0.0f, 1.0f); }

std::string SoundBed::ambienceFor(int levelID) {
  switch (levelID) {
    case 5:
    case 7:
    case 9:
    case 10:
      return "AmbienceWorks";
    default:
      return "AmbienceOpen";
  }
}

AudioSource& SoundBed::addSource(const char* name, const char* clip) {
  AudioSource& s = SceneObject::create(name, &transform()).addComponent<AudioSource>();
  // A null clip leaves the source empty, as for the ambience, whose clip depends on a level not
  // yet known in awake().
  if (clip) s.setClip(Engine::current().resources().get<AudioClip>(clip, true));
  return s;
}

void SoundBed::awake() {
  AudioSource& a = addSource("Ambience", nullptr);
  a.setLoop(true);
  a.setBus(AudioBus::Bed);
  a.setVolume(kAmbienceVolume);
  ambience = &a;
  AudioSource& w = addSource("Wind", "Wind");
  w.setLoop(true);
  w.setBus(AudioBus::Bed);
  w.setVolume(0);
  wind = &w;
  AudioSource& launch = addSource("Whoosh", "LaunchWhoosh");
  launch.setVolume(kWhooshVolume);
  launch.setPitchSpread(0.08f);
  whoosh = &launch;
  AudioSource& end = addSource("Sting", "EndSting");
  end.setVolume(kStingVolume);
  sting = &end;
}

void SoundBed::followCamera() {
  Camera* camera = Camera::main();
  if (!camera) return;
  AudioListener::setView(camera->transform().position().x, camera->halfExtents().x);
}

void SoundBed::markStateChanges(bool soundOn) {
  GAMESTATE state = run ? run->State() : GAMESTATE::JUST_LOADED;
  if (state == lastState_) return;
  // Resuming from a pause also enters SIMULATING, but from PAUSE, so the launch sound isn't
  // repeated.
  bool launched = state == GAMESTATE::SIMULATING &&
                  (lastState_ == GAMESTATE::PREGAME_READY || lastState_ == GAMESTATE::PREGAME_PROPS);
  if (soundOn && launched && whoosh && whoosh->clip()) {
    if (Doll* doll = run->currentDoll.get(); !doll || doll->allowSound) whoosh->play();
  }
  if (soundOn && state == GAMESTATE::POSTGAME && sting && sting->clip()) sting->play();
  // Recorded with the sound off too, so switching it on later doesn't play the sound of a change
  // already past.
  lastState_ = state;
}

void SoundBed::followDoll(bool soundOn) {
  Doll* doll = run ? run->currentDoll.get() : nullptr;
  float target = 0, pitch = 1;
  if (soundOn && doll && doll->allowSound && run->State() == GAMESTATE::SIMULATING && doll->hip) {
    if (Rigidbody* body = doll->hip->getComponent<Rigidbody>()) {
      float speed = body->velocity().length();
      target = windVolume(speed, doll->isGrounded);
      // In slow motion the air slows with the picture, as the doll's own sounds do.
      pitch = windPitch(speed) * std::clamp(Time::timeScale(), 0.5f, 1.0f);
    }
  }
  float dt = Time::unscaledDeltaTime();
  // A frame of 0.03 s closes a fifth of the gap to the target. The cap at 1 makes a long frame
  // land on the target instead of overshooting it. Unscaled time keeps the fade at the same speed
  // in slow motion.
  windLevel_ += (target - windLevel_) * std::min(1.0f, dt / kWindLag);
  // Easing only approaches zero, so the tail is cut to exactly 0, which the stop test below
  // compares against.
  if (target == 0 && windLevel_ < 0.002f) windLevel_ = 0;
  if (!wind || !wind->clip()) return;
  wind->setVolume(windLevel_);
  wind->setPitch(pitch);
  if (windLevel_ > 0 && !wind->isPlaying())
    wind->play();
  else if (windLevel_ == 0 && wind->isPlaying())
    wind->stop();
}

void SoundBed::lateUpdate() {
  followCamera();
  bool soundOn = PlayerPersistentData::Sound();
  markStateChanges(soundOn);
  followDoll(soundOn);
  if (!ambience) return;
  Level* level = run ? run->currentLevel.get() : nullptr;
  if (level && level->levelID != ambienceLevel_) {
    ambienceLevel_ = level->levelID;
    ambience->setClip(Engine::current().resources().get<AudioClip>(ambienceFor(ambienceLevel_), true));
  }
  if (soundOn && ambience->clip() && !ambience->isPlaying())
    ambience->play();
  else if (!soundOn && ambience->isPlaying())
    ambience->stop();
  // The wind needs no stop here: followDoll() gives it a target of 0 and it fades out.
  if (!soundOn) {
    if (whoosh) whoosh->stop();
    if (sting) sting->stop();
  }
}

void SoundBed::onDestroy() {
  // The view outlives this object, so it is cleared here, unless the engine or its audio service
  // is already gone.
  if (Engine* engine = Engine::currentOrNull())
    if (auto* audio = engine->findService<AudioService>()) audio->clearListenerView();
}

}  // namespace tumble
