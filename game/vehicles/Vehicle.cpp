#include "game/vehicles/Vehicle.h"
#include "game/data/PlayerPersistentData.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/fx/GameTimeManager.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/vehicles/VehiclePart.h"
#include "game/vehicles/VehicleWheel.h"

namespace tumble {

namespace {

constexpr float kHighestPitch = 5;
// How deep (units) a posed doll part may sit in a vehicle collider and still collide with it: a
// thigh resting on the seat keeps touching it (the doll's ground search runs through that touch),
// a leg inside the car body does not.
constexpr float kSeatDepth = 0.12f;
// How near (units) a posed doll part may come to a wheel and still collide with it.
constexpr float kWheelClearance = 0.1f;

/// How far two boxes reach into each other in the drawing plane (the smaller of the x and y
/// overlaps); negative when they are apart.
float overlapDepth(const Bounds& a, const Bounds& b) {
  Vec3 d = a.center - b.center;
  Vec3 reach = a.extents + b.extents;
  return std::min(reach.x - std::abs(d.x), reach.y - std::abs(d.y));
}

}  // namespace

void Vehicle::awake() {
  // The audio service is made on first use; a first sound inside a contact callback would add it
  // while the engine walks its services in the physics step, so make sure it exists now.
  Engine& engine = Engine::current();
  engine.service<AudioService>();
  parts.clear();
  for (Rigidbody* rb : object().getComponentsInChildren<Rigidbody>(true)) {
    SceneObject& o = rb->object();
    if (o.compareTag(kCustomItemTag)) continue;
    VehiclePart* part = o.name().find("Wheel") != std::string::npos ? &o.addComponent<VehicleWheel>()
                                                                    : &o.addComponent<VehiclePart>();
    parts.emplace_back(part);
    if (!vehicleAudioTemplate.empty())
      if (SceneObject* audio = engine.templates().instantiateLocal(vehicleAudioTemplate, &o.transform()))
        part->setAudioComponent(*audio);
  }
  // The parts overlap where they join, and a loose part tumbling through the chassis looks
  // better in the drawing plane than one jammed against it: a vehicle (decorations included) does
  // not collide with itself.
  PhysicsWorld& world = PhysicsWorld::current();
  std::vector<Collider*> own = object().getComponentsInChildren<Collider>(true);
  for (size_t i = 0; i < own.size(); ++i)
    for (size_t k = i + 1; k < own.size(); ++k) world.ignoreCollision(*own[i], *own[k]);

  if (!parts.empty() && allowSound) {
    engineAudio = parts.front()->getComponent<AudioSource>();
    if (engineAudio) {
      engineAudio->setClip(vehicleEngine);
      if (PlayerPersistentData::Sound()) engineAudio->play();
    }
  }
}

void Vehicle::start() {
  for (auto& p : parts)
    if (p) p->setVehiclePart(breakForce, breakTorque, this);
  if (GameTimeManager* tm = GameTimeManager::instance()) {
    timeManager_ = tm;
    timeListener_ = tm->OnGameTimeChange.add([this](float pitch) { OnGameTimeChange(pitch); });
  }
}

void Vehicle::onDestroy() {
  if (timeManager_) timeManager_->OnGameTimeChange.remove(timeListener_);
}

VehiclePart* Vehicle::PartToPush() const { return parts.empty() ? nullptr : parts.front().get(); }

GroundDetector* Vehicle::groundRoot() const { return PartToPush(); }

bool Vehicle::carries(const Collider& c) const {
  if (c.object().getComponent<VehiclePart>()) return true;
  SceneObject* parent = c.object().parent();
  return parent && parent->getComponent<VehiclePart>();
}

void Vehicle::makePartsPhysical() {
  for (auto& p : parts) {
    if (!p) continue;
    if (&p->transform() != &transform()) p->transform().setParent(&transform(), true);  // a part on the root stays
    if (Rigidbody* rb = p->getComponent<Rigidbody>()) rb->setIsKinematic(false);
  }
}

void Vehicle::seatRider(Doll* d) {
  if (!d) return;
  PhysicsWorld& world = PhysicsWorld::current();
  std::vector<Collider*> own = object().getComponentsInChildren<Collider>(true);
  for (auto& dp : d->partOrder) {
    if (!dp) continue;
    for (Collider* a : dp->object().getComponents<Collider>())
      for (Collider* b : own) {
        // A foot brushing a wheel would brake it: wheels let the rider go even where they only touch.
        bool wheel = b->object().getComponent<VehicleWheel>() != nullptr;
        if (overlapDepth(a->bounds(), b->bounds()) > (wheel ? -kWheelClearance : kSeatDepth)) world.ignoreCollision(*a, *b);
      }
  }
}

void Vehicle::startEngine(float amount, Doll* d) {
  seatRider(d);
  makePartsPhysical();
  for (auto& p : parts)
    if (auto* w = dynamic_cast<VehicleWheel*>(p.get())) wheels.emplace_back(w);
  for (auto& w : wheels)
    if (w) w->startWheel(targetVelocity, force, amount);
  running = true;
}

void Vehicle::stopEngine() {
  for (auto& w : wheels)
    if (w && w->wheelHingeJoint) w->stopWheel();
  if (engineAudio) engineAudio->stop();
  running = false;
}

void Vehicle::OnGameTimeChange(float timeScale) {
  for (auto& p : parts)
    if (p) p->ChangePitch(timeScale);
}

bool Vehicle::soundAllowed() const { return allowSound && PlayerPersistentData::Sound(); }

void Vehicle::followLanguage(const std::string& nameZH) {
  if (PlayerPersistentData::chineseChosen()) itemName = nameZH;
}

void Vehicle::update() {
  if (!engineAudio) return;
  if (running) {
    timeRun += Time::deltaTime();
    engineAudio->setPitch(std::clamp(timeRun + 1, 0.0f, kHighestPitch));
  }
  followLanguage(itemNameZH);
}

}  // namespace tumble
