#pragma once
// A rigid part of a vehicle: counts as ground for the doll's ground search, sounds when it is hit
// hard, and when its joint breaks it scores VEHICLE points, throws gears, crashes, and, as a core
// part, stops the engine.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/InRun.h"
#include "game/ragdoll/GroundDetector.h"

namespace tumble {

class AudioSource;
class Joint;
class Rigidbody;
class SceneObject;
class SpriteRenderer;
class Vehicle;

/// Highest angular speed of every vehicle part, radians per second.
inline constexpr float kVehiclePartMaxAngularVelocity = 20;

/// VEHICLE points for a part of `mass` whose joint broke under `breakingForce`:
/// (2 × max(0, force ÷ 10 000 000 − 110) + 0.25 × mass) × 100, rounded half to even.
int64_t vehicleBreakPoints(double breakingForce, double mass);

class VehiclePart : public GroundDetector, public InRun {
 public:
  Ref<Vehicle> vehicle;
  /// The joint to its neighbour, or none.
  Ref<Joint> partJoint;
  Ref<Rigidbody> rigidbody;
  /// The sprites of the direct children, in child order.
  std::vector<Ref<SpriteRenderer>> listSprite;
  Ref<AudioSource> hitAudio, crashAudio;
  /// True when the part's parent object has no joint: breaking it stops the engine.
  bool corePart = false;
  /// Relative speed (units/s) above which a contact sounds.
  float minDamageToSound = 70;

  /// Before the first frame: owner, sprites, joint and body, the joints' break thresholds, and
  /// whether the part is a core part.
  void setVehiclePart(float breakForce, float breakeTorque, Vehicle* v);
  /// The sound object's `PartSounds` give the hit and the crash sources.
  void setAudioComponent(SceneObject& audioComponent);
  void setColor(Color c);
  void ChangePitch(float pitch);
  /// How loud the hit sound of a contact at `relativeSpeed` plays, in [0, 1].
  float hitLoudness(float relativeSpeed) const;

  void onCollisionEnter(const Collision& collision) override;
  void onJointBreak(float breakForce) override;
};

}  // namespace tumble
