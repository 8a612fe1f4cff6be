#pragma once
// A vehicle the doll rides: rigid parts on breakable joints, driven wheels on motorised hinges, an
// engine sound whose pitch climbs while it runs, and hit and crash sounds on every part. Parts
// that tear loose score, throw gears and crash; losing a core part kills the engine. The
// launchers (cannon, ball, UFO, firework missile) replace `startEngine`.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ragdoll/DollRide.h"

namespace tumble {

class AudioClip;
class AudioSource;
class Doll;
class GameTimeManager;
class VehiclePart;
class VehicleWheel;

/// Tag of the template's rigid bodies that are decoration, not parts: no part component, no
/// sounds, no launch, no breaking, no score.
inline constexpr const char* kCustomItemTag = "CustomItem";

class Vehicle : public DollRide {
 public:
  /// Every part in the engine's order of the rigid bodies (depth first): the first is the one the
  /// launchers push and the one that carries the engine sound.
  std::vector<Ref<VehiclePart>> parts;
  /// The driven wheels, filled at the launch.
  std::vector<Ref<VehicleWheel>> wheels;
  Ref<AudioSource> engineAudio;
  /// Break force and break torque of every part's joint (force units, torque units).
  float breakForce = 1e10f;
  float breakTorque = 1e10f;
  /// Wheel motor speed in degrees per second (negative drives towards +x) and motor torque, at
  /// full power.
  float targetVelocity = 0;
  float force = 0;
  /// Name of the doll's pose set for this vehicle.
  std::string prefix;
  /// Part joints broken in this run.
  int totalBreaks = 0;
  std::shared_ptr<AudioClip> vehicleEngine;
  /// Template of the sound object put on every part (its `PartSounds`: the hit and the crash).
  std::string vehicleAudioTemplate;
  bool running = false;
  /// Game seconds the engine has run.
  float timeRun = 0;
  bool allowSound = true;

  /// The launch with power `amount` in [0, 1], right after the doll took hold of the parts.
  void startEngine(float amount, Doll* d) override;
  /// Stops the wheel motors and the engine sound.
  void stopEngine() override;
  GroundDetector* groundRoot() const override;
  /// Any vehicle part's collider, or a collider on a child of one.
  bool carries(const Collider& c) const override;
  /// The part the launchers push: the first part, or null for a vehicle without parts.
  VehiclePart* PartToPush() const;
  /// Listener of the game time: every part's sounds take `timeScale` as their pitch.
  void OnGameTimeChange(float timeScale);
  /// The player's sound setting is on and this vehicle may sound.
  bool soundAllowed() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  /// The first steps of every launch that makes the vehicle physical: every part becomes a direct
  /// child of the vehicle's root (ground links stay) and turns dynamic.
  void makePartsPhysical();
  /// The doll is posed into its seat, so some of its parts start deep inside the vehicle's; those
  /// pairs are told not to collide, or the solver would throw them apart at the launch. Parts that
  /// only rest on the vehicle keep touching it.
  void seatRider(Doll* d);
  /// Takes the Chinese name when the chosen language is Chinese.
  void followLanguage(const std::string& nameZH);

 private:
  Ref<GameTimeManager> timeManager_;
  uint64_t timeListener_ = 0;
};

}  // namespace tumble
