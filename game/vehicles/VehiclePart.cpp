/*
 * Ties one rigid part to its vehicle and turns contacts and joint breaks into sound, score and
 * effects. setVehiclePart has to run first: it caches the joint, body and sprites the other
 * methods use, and without a vehicle a part neither sounds on contact nor reacts to a break.
 * setAudioComponent supplies the two sources; until then the part stays silent but still scores.
 */
#include "game/vehicles/VehiclePart.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameRun.h"
#include "game/core/PartSounds.h"
#include "game/fx/GameParticlesManager.h"
#include "game/vehicles/Vehicle.h"

namespace tumble {

int64_t vehicleBreakPoints(double breakingForce, double mass) {
  // Force 1.2e9 gives c = 120 − 110 = 10, so mass 4 scores (20 + 1) × 100 = 2100; up to 1.1e9 only
  // the mass counts. A NaN force passes through the clamp, hence the next check.
  double c = std::clamp(breakingForce / 10000000.0 - 110.0, 0.0, static_cast<double>(std::numeric_limits<float>::max()));
  if (std::isnan(c)) c = 0;
  double points = (2 * c + 0.25 * mass) * 100;
  // The largest float of c makes points far beyond a 64-bit count: the score saturates instead.
  constexpr double kMax = 9.2e18;
  if (points >= kMax) return static_cast<int64_t>(kMax);
  if (points <= -kMax) return -static_cast<int64_t>(kMax);
  return static_cast<int64_t>(std::nearbyint(points));  // the default rounding: half to even
}

void VehiclePart::setVehiclePart(float breakForce, float breakeTorque, Vehicle* v) {
  vehicle = v;
  listSprite.clear();
  for (size_t i = 0; SceneObject* c = object().child(i); ++i)
    if (auto* sr = c->getComponent<SpriteRenderer>()) listSprite.emplace_back(sr);
  partJoint = getComponent<Joint>();
  rigidbody = getComponent<Rigidbody>();
  if (rigidbody) rigidbody->setMaxAngularVelocity(kVehiclePartMaxAngularVelocity);
  if (partJoint) {
    partJoint->setBreakForce(breakForce);
    partJoint->setBreakTorque(breakeTorque);
  }
  // A part jointed to a jointless part is core too: a wheel hinged to the main body stops the
  // engine when it breaks off.
  SceneObject* parent = object().parent();
  if (!parent || !parent->getComponent<Joint>()) corePart = true;
}

void VehiclePart::setAudioComponent(SceneObject& audioComponent) {
  if (PartSounds* sounds = audioComponent.getComponent<PartSounds>()) {
    hitAudio = sounds->hit;
    crashAudio = sounds->breaking;
  }
}

void VehiclePart::setColor(Color c) {
  for (auto& s : listSprite)
    if (s) s->color = c;
}

void VehiclePart::ChangePitch(float pitch) {
  if (crashAudio && hitAudio) {
    crashAudio->setPitch(pitch);
    hitAudio->setPitch(pitch);
  }
}

void VehiclePart::onCollisionEnter(const Collision& collision) {
  GroundDetector::onCollisionEnter(collision);
  float speed = collision.relativeVelocity.length();
  if (speed > minDamageToSound && vehicle && vehicle->soundAllowed() && hitAudio) hitAudio->play(hitLoudness(speed));
}

float VehiclePart::hitLoudness(float relativeSpeed) const {
  // Just past the threshold a knock, from two and a half times it a full clang.
  float strength = std::clamp((relativeSpeed - minDamageToSound) / (1.5f * minDamageToSound), 0.0f, 1.0f);
  // With a threshold of 70, speed 70 gives 0.35, 96.25 gives strength 0.25 and loudness 0.675, and
  // 175 or more gives 1.
  return 0.35f + 0.65f * std::sqrt(strength);
}

void VehiclePart::onJointBreak(float breakForce) {
  Vehicle* v = vehicle.get();
  if (!v) return;
  if (corePart) v->stopEngine();
  v->totalBreaks += 1;
  if (GameParticlesManager* fx = GameParticlesManager::instance()) fx->showGearParticle(transform().position());
  if (run) {
    // A part without a body still scores for the force, with mass 0.
    double mass = rigidbody ? rigidbody->mass() : 0.0;
    run->addScore(vehicleBreakPoints(breakForce, mass), SCORE_TYPE::VEHICLE);
  }
  if (v->soundAllowed() && crashAudio) crashAudio->play();
}

}  // namespace tumble
