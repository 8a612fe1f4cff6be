/*
 * Runs one body part of a ragdoll. A collision becomes a whole damage number, which is judged
 * against the doll's two thresholds and then drives the flash, sound, blood, camera jolt and bone
 * picture, with events raised for listeners along the way. The per-frame update fades the flash
 * and watches for the hinge to vanish. The hinge measures angles from the pose in which it was
 * switched on, so limits and spring targets given from standing are shifted by one stored offset.
 * awake must run before setPart, which works on the sprites and hinge collected there.
 */
#include "game/ragdoll/DollPart.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PartSounds.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/GameParticlesManager.h"
#include "game/fx/GameTimeManager.h"
#include "game/fx/IngameCamera.h"
#include "game/ragdoll/Doll.h"

namespace tumble {

namespace {
bool isListed(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
bool isTrunkOrHead(const std::string& name) {
  return name == "Head" || name == "Hip" || name == "Spine" || name == "Chest";
}
}  // namespace

float DollPart::hitLoudness(int damage, int minDamage, int partBreakForce, bool boneBreaks) {
  // At least 1, so equal or reversed thresholds cannot divide by zero. With thresholds 10 and 110,
  // damage 35 gives strength 0.25, whose root 0.5 makes the loudness 0.65.
  float span = static_cast<float>(std::max(1, partBreakForce - minDamage));
  float strength = std::clamp(static_cast<float>(damage - minDamage) / span, 0.0f, 1.0f);
  float loudness = 0.3f + 0.7f * std::sqrt(strength);
  return boneBreaks ? loudness * 0.5f : loudness;
}

HitOutcome DollPart::judgeHit(int damage, int minDamage, int partBreakForce, bool torn) {
  // Both thresholds are exclusive: damage equal to minDamage does nothing, and damage equal to
  // partBreakForce is still a plain hit.
  if (torn || damage <= minDamage) return HitOutcome::None;
  return damage > partBreakForce ? HitOutcome::BoneBreak : HitOutcome::Hit;
}

void DollPart::awake() {
  listSprite.clear();
  for (auto& child : object().children()) {
    // Checked before the sprite test below, so a blood point without a renderer is still found.
    if (child->name() == kBloodPoint) bloodPoint = child.get();
    auto* sr = child->getComponent<SpriteRenderer>();
    if (!sr) continue;
    if (child->name().find("bone") != std::string::npos)
      boneSpite = child.get();
    else
      listSprite.emplace_back(sr);
  }
  partHingeJoint = getComponent<HingeJoint>();
  rigidbody = getComponent<Rigidbody>();
  // A part with no hinge starts as torn, so update never raises OnTear for it.
  teared = !partHingeJoint;
  if (partHingeJoint) {
    // The template keeps the limits, measured from standing, on the hinge until the launch.
    JointLimits l = partHingeJoint->limits();
    // Equal or reversed limits count as no limits.
    hasLimits = l.min < l.max;
    limitMin = l.min;
    limitMax = l.max;
  }
  if (partHingeJoint && partHingeJoint->connectedBody())
    connected = partHingeJoint->connectedBody()->getComponent<DollPart>();
}

void DollPart::start() {
  GroundDetector::start();
  // The parent part may have got its DollPart after this one woke.
  if (!connected && partHingeJoint && partHingeJoint->connectedBody())
    connected = partHingeJoint->connectedBody()->getComponent<DollPart>();
}

void DollPart::setAudioComponent(SceneObject& audioComponent) {
  if (PartSounds* sounds = audioComponent.getComponent<PartSounds>()) {
    hitAudio = sounds->hit;
    boneBreakAudio = sounds->breaking;
  }
}

void DollPart::setPart(Doll* d, float multi, Color color, int orderInLayer, int jointBreakForce) {
  doll_ = d;
  partDamageMulti = multi;
  baseColor = color;
  if (partHingeJoint) {
    partHingeJoint->setBreakForce(static_cast<float>(jointBreakForce));
    partHingeJoint->setBreakTorque(static_cast<float>(jointBreakForce));
  }
  for (auto& s : listSprite)
    if (s && s->object().name() != "rrr") s->sortingOrder = orderInLayer;
  setColor(color);
}

void DollPart::setColor(Color c) {
  for (auto& s : listSprite)
    if (s && s->object().name() != "rrr") s->color = c;
}

int DollPart::minDamage() const { return doll_ ? doll_->tuning.minDamage : 0; }

// Reads the doll's list rather than `teared`, so a part that never had a hinge can still take
// hits.
bool DollPart::isTorn() const { return doll_ && isListed(doll_->listTearedPart, object().name()); }

bool DollPart::soundAllowed() const {
  return doll_ && doll_->allowSound && PlayerPersistentData::Sound();
}

void DollPart::onCollisionEnter(const Collision& collision) {
  GroundDetector::onCollisionEnter(collision);
  if (!doll_) return;
  // The fraction is dropped before judging: speed 7.9 with multiplier 1.5 gives 11, which a
  // minDamage of 11 ignores.
  int damage = static_cast<int>(math::truncate(collision.relativeVelocity.length() * partDamageMulti));
  Vec3 at = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
  Damage(damage, at);
}

void DollPart::Damage(int damage, const Vec3& position) {
  if (!doll_) return;
  HitOutcome outcome = judgeHit(damage, doll_->tuning.minDamage, doll_->tuning.partBreakForce, isTorn());
  if (outcome == HitOutcome::None) return;
  hitLoudness_ =
      hitLoudness(damage, doll_->tuning.minDamage, doll_->tuning.partBreakForce, outcome == HitOutcome::BoneBreak);
  lastHitPoint = position;
  lastHitTime = Time::time();
  showHit();
  // Back to full, so a showHit called from outside Damage is not played at this hit's loudness.
  hitLoudness_ = 1;
  OnHit.raise(damage, this);
  if (!doll_) return;  // a listener may have ended the doll
  if (GameParticlesManager* fx = GameParticlesManager::instance())
    fx->showParticle(doll_->bloodTemplate, position, {}, nullptr, 3);
  kickCamera(damage);
  if (outcome != HitOutcome::BoneBreak) return;
  showBone();
  OnBoneBreak.raise(damage, this);
}

// Needs doll_ set, which Damage has checked. With partBreakForce 200, damage 100 kicks by 0.15 and
// damage 400 is held at 0.45; a threshold of 0 gives no kick.
void DollPart::kickCamera(int damage) const {
  // Hard hits only, harder the nearer they come to breaking a bone and beyond.
  float share = doll_->tuning.partBreakForce > 0
                    ? static_cast<float>(damage) / static_cast<float>(doll_->tuning.partBreakForce)
                    : 0;
  if (share < kKickFromShare) return;
  if (IngameCamera* camera = IngameCamera::inScene()) camera->Kick(std::min(share, 1.5f) * kKickPerShare);
}

void DollPart::showHit() {
  lerping = hitTime;
  setColor(hitColor);
  if (soundAllowed() && hitAudio) hitAudio->play(hitLoudness_);
}

void DollPart::showBone() {
  const std::string& name = object().name();
  // Damage calls this before raising OnBoneBreak, so the list is read as it stood before listeners
  // react to this break.
  if (doll_ && isTrunkOrHead(name) && !isListed(doll_->listBreakPart, name))
    if (GameTimeManager* tm = GameTimeManager::instance()) tm->slowTime(boneShowTime);
  // Otherwise the timer of an earlier break would hide the bone too soon.
  stopRoutine(boneRoutine_);
  boneRoutine_ = startRoutine(coroShowBone());
  if (soundAllowed() && boneBreakAudio) boneBreakAudio->play();
}

Routine DollPart::coroShowBone() {
  if (boneSpite) boneSpite->setActive(true);
  co_await waitSeconds(boneShowTime);
  if (boneSpite) boneSpite->setActive(false);
  boneRoutine_ = 0;
}

void DollPart::update() {
  // A broken joint stops acting at once and is deleted at the end of the frame: either is gone.
  if (!teared && (!partHingeJoint || partHingeJoint->isBroken())) {
    // Set before the event so that the tear is reported once.
    teared = true;
    OnTear.raise(this);
    GameParticlesManager* fx = GameParticlesManager::instance();
    if (fx && doll_ && connected)
      fx->showTearParticle(doll_->bloodTearTemplate, connected.get(), connected->bloodPoint.get());
  }
  if (lerping > 0) {
    lerping -= Time::deltaTime();
    // Runs from 1 down to 0: with hitTime 2 and one second left, the colour is halfway between
    // hitColor and baseColor.
    float t = std::clamp(lerping / hitTime, 0.0f, 1.0f);
    Color c{baseColor.r + (hitColor.r - baseColor.r) * t, baseColor.g + (hitColor.g - baseColor.g) * t,
            baseColor.b + (hitColor.b - baseColor.b) * t, baseColor.a + (hitColor.a - baseColor.a) * t};
    setColor(lerping > 0 ? c : baseColor);
  }
}

void DollPart::SetSpring(float springForce, float damper, float angle) {
  HingeJoint* h = partHingeJoint.get();
  if (!h || h->isBroken()) return;
  // For a target of 30 from standing and a hinge that took hold at 20, the hinge is given 10.
  h->setSpring({springForce, damper, angle - jointAngleOffset});
  h->setUseSpring(true);
}

void DollPart::SetSpring(float springForce, float damper) {
  HingeJoint* h = partHingeJoint.get();
  if (!h || h->isBroken()) return;
  // No offset here, because the hinge's own angle is already in its own measure.
  h->setSpring({springForce, damper, h->angle()});
  h->setUseSpring(true);
}

void DollPart::enableHinge() {
  HingeJoint* h = partHingeJoint.get();
  // Wrapped to the short way round, so 350 becomes -10.
  if (!h) return;
  // The part's angle against its parent now, measured from standing: the hinge counts from here.
  jointAngleOffset = math::deltaAngle(0, transform().localEulerAngles().z);
  if (hasLimits) {
    // Limits of -10 to 90 with an offset of 20 become -30 to 70. They are computed from the stored
    // values, so a repeated call does not shift them twice.
    h->setLimits({limitMin - jointAngleOffset, limitMax - jointAngleOffset});
    h->setUseLimits(true);
  }
  h->setEnabled(true);
}

void DollPart::IgnoreCollider(Collider* c) {
  if (doll_) doll_->IngnoreCollider(c);
}

void DollPart::ChangePitch(float pitch) {
  if (boneBreakAudio) boneBreakAudio->setPitch(pitch);
  if (hitAudio) hitAudio->setPitch(pitch);
}

}  // namespace tumble
