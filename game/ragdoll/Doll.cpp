/*
 * Carries a rag doll through one run. awake() turns the rigidbodies below it into parts, start()
 * configures them, and StartSimulate() hands the pose to physics, either gripping a vehicle or
 * pushed by an impulse. From then on fixedUpdate() measures time, rest, air and spin, scores them
 * and picks a reflex state, while update() drives the flail of a falling doll and watches the
 * grip. Damage arrives through callbacks from the parts; these feed the score and the lists of
 * broken and torn names, which the reflexes, the tear score and the scream read back.
 */
#include "game/ragdoll/Doll.h"

#include <algorithm>
#include <cassert>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameRun.h"
#include "game/data/PlayerPersistentData.h"
#include "game/fx/GameTimeManager.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/DollReflexes.h"
#include "game/ragdoll/DollRide.h"
#include "game/ragdoll/DollScoring.h"
#include "game/ragdoll/DontGoThroughThings.h"
#include "game/ragdoll/FaceTexture.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

namespace {
bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}
void appendOnce(std::vector<std::string>& list, const std::string& name) {
  if (!contains(list, name)) list.push_back(name);
}
bool soundSetting() { return PlayerPersistentData::Sound(); }
// Looks at the collider's own object first, then at the body it is attached to. Any DollPart
// counts, whichever doll it belongs to.
bool belongsToDoll(const Collider& c) {
  if (c.object().getComponent<DollPart>()) return true;
  Rigidbody* rb = c.attachedRigidbody();
  return rb && rb->object().getComponent<DollPart>();
}
}  // namespace

// Assembly

void Doll::awake() {
  // The audio service is made on first use; a first sound inside a contact callback would add it
  // while the engine walks its services in the physics step, so make sure it exists now.
  Engine::current().service<AudioService>();
  assemble();
  anima = getComponent<DollAnima>();
  if (ouch) {
    ouch->setClip(ouchClip);
    if (ouchTakes && ouchClip) ouch->setClipSet(ouchTakes);
    ouch->setPitchSpread(0.06f);
  }
  if (scream) {
    scream->setClip(screamClip);
    if (screamTakes && screamClip) scream->setClipSet(screamTakes);
    scream->setPitchSpread(0.05f);
  }
}

void Doll::assemble() {
  Engine& engine = Engine::current();
  for (Rigidbody* rb : object().getComponentsInChildren<Rigidbody>(true)) {
    // Parts move in the drawing plane, so the spin that fixedUpdate() counts as flips is the one
    // about z.
    rb->setConstraints(RigidbodyConstraints::FreezeToXYPlane);
    SceneObject& o = rb->object();
    DollPart& part = o.addComponent<DollPart>();
    // The callbacks capture this, so the ids are kept for onDestroy() to take them off again.
    Subscription sub;
    sub.part = &part;
    sub.hit = part.OnHit.add([this](int damage, DollPart* p) { OnPartHit(damage, p); });
    sub.bone = part.OnBoneBreak.add([this](int damage, DollPart* p) { OnPartBreak(damage, p); });
    sub.tear = part.OnTear.add([this](DollPart* p) { OnPartTear(p); });
    subscriptions_.push_back(sub);
    if (!dollAudioTemplate.empty())
      if (SceneObject* audio = engine.templates().instantiateLocal(dollAudioTemplate, &o.transform()))
        part.setAudioComponent(*audio);
    o.addComponent<DontGoThroughThings>().layerMask = groundLayer;
    // Names should be unique within a doll: the map keeps the last part of a name, while
    // findPart() returns the first one in partOrder.
    parts[o.name()] = &part;
    partOrder.emplace_back(&part);
  }
  // The parts overlap where they join and where the limbs cross the trunk in the drawing plane;
  // a rag doll does not collide with itself.
  PhysicsWorld& world = PhysicsWorld::current();
  for (size_t i = 0; i < partOrder.size(); ++i)
    for (size_t k = i + 1; k < partOrder.size(); ++k)
      for (Collider* a : partOrder[i]->object().getComponents<Collider>())
        for (Collider* b : partOrder[k]->object().getComponents<Collider>()) world.ignoreCollision(*a, *b);
  // Looked up with find, since operator[] would add an empty "Hip" entry. Without a hip,
  // fixedUpdate() and CheckState() return at once.
  auto it = parts.find("Hip");
  hip = it == parts.end() ? Ref<DollPart>() : it->second;
  checkGD.clear();
  holderJoints.clear();
}

void Doll::start() {
  // Starting as grounded makes the first step in the air count as a take-off in fixedUpdate(),
  // which resets the air clock and count.
  isGrounded = true;
  onVehicle = false;
  state = DOLL_SIMULATE_STATE::RELAX;
  for (auto& p : partOrder) {
    if (!p) continue;
    const std::string& name = p->object().name();
    // The side is read from the object's name: "Left" gives alterColor and 0, "Right" gives
    // mainColor and 10, neither gives mainColor and 5. A name with both counts as left.
    bool left = name.find("Left") != std::string::npos;
    bool right = name.find("Right") != std::string::npos;
    p->setPart(this, getPartDamageMultiplier(name), left ? alterColor : mainColor,
               left    ? 0
               : right ? 10
                       : 5,
               tuning.partJointBreakForce);
  }
  if (GameTimeManager* tm = GameTimeManager::instance()) {
    // Remembered so that onDestroy() removes the listener from the manager that issued its id.
    timeManager_ = tm;
    timeListener_ = tm->OnGameTimeChange.add([this](float pitch) { OnGameTimeChange(pitch); });
  }
}

void Doll::onDestroy() {
  for (auto& s : subscriptions_) {
    if (!s.part) continue;
    s.part->OnHit.remove(s.hit);
    s.part->OnBoneBreak.remove(s.bone);
    s.part->OnTear.remove(s.tear);
  }
  subscriptions_.clear();
  if (timeManager_) timeManager_->OnGameTimeChange.remove(timeListener_);
}

float Doll::getPartDamageMultiplier(const std::string& pName) const {
  auto it = partDamageMultipliers.find(pName);
  return it == partDamageMultipliers.end() ? 1.0f : it->second;
}

// The name must exist: the assert disappears when NDEBUG is defined. Code that can do without the
// part calls findPart() and tests for null.
DollPart& Doll::getPart(const std::string& partName) const {
  auto it = parts.find(partName);
  assert(it != parts.end() && it->second && "Doll::getPart: the doll template has no part of that name");
  return *it->second;
}

DollPart* Doll::findPart(const std::string& pName) const {
  for (const auto& p : partOrder)
    if (p && p->object().name() == pName) return p.get();
  return nullptr;
}

// The launch

void Doll::StartSimulate(float amount, DollRide* v) {
  if (anima) anima->disable();
  // The hinges count their angles from the pose they take hold in; they read it before the
  // hierarchy flattens, while each part's rotation is still relative to its parent.
  for (auto& p : partOrder)
    if (p) p->enableHinge();
  for (auto& p : partOrder) {
    if (!p) continue;
    p->transform().setParent(&transform(), true);
    if (p->rigidbody) p->rigidbody->setIsKinematic(false);
  }
  // Set before startHoldVehicle(), which reads holdMultiple through it to work out the strength of
  // the grip.
  holdingVehicle = v;
  if (v) {
    startHoldVehicle();
    v->startEngine(amount, this);
    onVehicle = true;
  } else {
    AddArrowForce(amount);
    startAirTime = Time::time();
  }
  // The zero point for both the time limit and the rest rule in fixedUpdate().
  startSimulateTime = Time::time();
}

void Doll::startHoldVehicle() {
  PhysicsWorld& world = PhysicsWorld::current();
  for (auto& holder : Holders) {
    if (!holder || !holder->parent()) continue;
    Rigidbody* body = nullptr;
    for (Collider* c : world.overlapSphere(holder->transform().position(), 2, LayerMask::all(), QueryTriggers::Collide)) {
      // The first collider that is not a doll's settles it: if that one has no rigidbody, this
      // holder gets no joint, even when a body lies further on in the list.
      if (belongsToDoll(*c)) continue;
      body = c->attachedRigidbody();
      break;
    }
    if (!body) continue;
    // A holderBreakForce of 1000 with a holdMultiple of 3 gives a joint that breaks at 3000, for
    // force and torque alike.
    float strength = tuning.holderBreakForce * static_cast<float>(holdingVehicle ? holdingVehicle->holdMultiple : 1);
    JointDef def;
    def.connectedBody = body;
    // The joint is added to the holder's parent, and the holder's local position is already in
    // that parent's space.
    def.anchor = holder->transform().localPosition();
    def.breakForce = strength;
    def.breakTorque = strength;
    holderJoints.emplace_back(&holder->parent()->addComponent<FixedJoint>(def));
    onVehicle = true;
  }
}

void Doll::AddArrowForce(float amount) {
  if (!pushStart || !pushEnd) return;
  Vec3 from = pushStart->transform().position();
  std::vector<Collider*> found = PhysicsWorld::current().overlapSphere(from, 2, LayerMask::all(), QueryTriggers::Collide);
  if (found.empty()) return;
  float r = Random::shared().range(0.9f, 1.1f);
  // The impulse grows with the distance between the two markers: 2 units apart, a pushForce of
  // 100, an amount of 1 and r of 1 give 50. It is not shared out; each collider found on a part
  // applies it in full.
  Vec3 impulse = (pushEnd->transform().position() - from) * (r * tuning.pushForce * amount * 0.25f);
  for (Collider* c : found) {
    DollPart* part = c->object().getComponent<DollPart>();
    if (part && part->rigidbody) part->rigidbody->addForceAtPosition(impulse, from, ForceMode::Impulse);
  }
  // The push lands off each part's centre, and a slender limb would spin up to hundreds of radians
  // per second; the physics clamps spin only after a step, so hold it to the limit before the step.
  for (Collider* c : found) {
    DollPart* part = c->object().getComponent<DollPart>();
    if (!part || !part->rigidbody) continue;
    Rigidbody& rb = *part->rigidbody;
    Vec3 w = rb.angularVelocity();
    float limit = rb.maxAngularVelocity();
    // Scales the length and keeps the axis: a spin of (0, 0, -300) with a limit of 50 becomes (0,
    // 0, -50).
    if (w.length() > limit) rb.setAngularVelocity(w.normalized() * limit);
  }
  pushStart->setActive(false);
}

void Doll::eject() {
  // Joints already on their way out are skipped. The list keeps its entries, and holdVehicle()
  // reports the release once their references are empty.
  for (auto& j : holderJoints)
    if (j && !j->isDestroyRequested()) destroy(*j);
  if (hip && hip->rigidbody) hip->rigidbody->addForce({0, 450, 0}, ForceMode::Impulse);
}

bool Doll::holdVehicle() const {
  // A joint exists until the end of the frame in which it broke or was destroyed, so the watch
  // lets go of the vehicle in the frame after.
  for (const auto& j : holderJoints)
    if (j) return true;
  return false;
}

bool Doll::ridesGroundedVehicle() {
  // The grip joints do not collide, and the part the doll sits on may be a leaf of the vehicle's
  // tree, so neither contacts nor links lead from the doll to the wheels: while it holds on, the
  // doll is on the ground exactly when its vehicle is, searched from the vehicle's first part.
  if (!holdingVehicle) return false;
  bool holding = false;
  // A broken joint stops counting here at once, although holdVehicle() still sees it until it is
  // gone.
  for (const auto& j : holderJoints) holding = holding || (j && !j->isBroken());
  GroundDetector* root = holding ? holdingVehicle->groundRoot() : nullptr;
  return root && root->CheckForGrounded(checkGD);
}

Transform* Doll::transformToFollow() const {
  DollPart* spine = findPart("Spine");
  return spine ? &spine->transform() : nullptr;
}

// Only a broken head decides this; the list of torn parts is not consulted.
bool Doll::IsAlive() const { return !contains(listBreakPart, "Head"); }
int Doll::TearedCount() const { return static_cast<int>(listTearedPart.size()); }

// The run

bool Doll::simulating() const { return gc && gc->simulating(); }

void Doll::update() {
  if (!simulating()) return;
  if (flyingDown) {
    flyDownPhase += Time::deltaTime();
    if (flyDownPhase > tuning.flyDownPhaseTime) flyDownPhase = 0;
    applyFlailSprings();
  }
  // Raised in every simulated frame without a grip, also for a doll launched without a vehicle, so
  // listeners must bear repeated calls.
  if (!holdVehicle()) {
    OnVehicleLetGo.raise();
    if (holdingVehicle) holdingVehicle->stopEngine();
  }
}

void Doll::fixedUpdate() {
  if (!simulating() || !hip || !hip->rigidbody) return;
  float now = Time::time();
  Rigidbody& hipBody = *hip->rigidbody;
  float elapsed = now - startSimulateTime;
  // The doll tells the run how it stands; the run decides when that ends it.
  if (elapsed > endRules.timeLimit) {
    OnTimeLimit.raise();
    return;
  }
  // The hip's speed stands for the whole doll. One of the two events is raised in each step after
  // restAfter, so a doll that starts moving again can withdraw its rest.
  if (elapsed > endRules.restAfter) {
    if (hipBody.velocity().length() < endRules.restSpeed)
      OnAtRest.raise();
    else
      OnMoving.raise();
  }
  checkGD.clear();
  bool wasGrounded = isGrounded;
  isGrounded = hip->CheckForGrounded(checkGD) || ridesGroundedVehicle();
  if (wasGrounded && !isGrounded) {
    startAirTime = now;
    airCount = 0;
  }
  // Each full kAirStep in the air pays once and restarts the clock. The first award of a flight is
  // airPoints(0), the second airPoints(1), until a new take-off resets the count.
  if (!isGrounded && now - startAirTime > dollscore::kAirStep) {
    startAirTime = now;
    gc->addScore(dollscore::airPoints(airCount), SCORE_TYPE::AIR);
    airCount += 1;
    // Drawn anew at each award, so the first award never screams and a long flight may pass
    // without a scream. The draw uses the shared stream, so skipping it would shift later draws.
    int n = Random::shared().range(2, 4);
    if (airCount == n) Scream(0);
  }
  if (!isGrounded) TotalAirTime += Time::fixedDeltaTime();
  // The turned angle is counted, so slow motion's smaller step counts no extra flips; at the normal
  // step a "flip" stays about 0.95 of a turn, as players of the game know it.
  if (int64_t flip =
          dollscore::addSpin(rotation, TotalFlipCount, hipBody.angularVelocity().z, Time::fixedDeltaTime()))
    gc->addScore(flip, SCORE_TYPE::FLIP);
  CheckState();
}

// Runs last in fixedUpdate() because it reads the isGrounded worked out in the same step.
void Doll::CheckState() {
  if (!simulating() || !hip || !hip->rigidbody) return;
  PhysicsWorld& world = PhysicsWorld::current();
  bool nearVehicle = false;
  if (onVehicle) {
    const DollRide* ride = holdingVehicle.get();
    nearVehicle = ride && world.overlapsSphere(hip->transform().position(), 5, LayerMask::all(), QueryTriggers::Collide,
                                               [ride](const Collider& c) { return ride->carries(c); });
    // Nothing in this method sets it again, so once the hip is out of reach of the ride the search
    // is not repeated.
    if (!nearVehicle) onVehicle = false;
  }
  ReflexSituation s;
  s.headBroken = contains(listBreakPart, "Head");
  s.trunkTorn = contains(listTearedPart, "Head") || contains(listTearedPart, "Chest") || contains(listTearedPart, "Spine");
  s.nearVehicle = nearVehicle;
  // Entries stay in the list after their joints are gone, so this tells that the doll took a grip
  // at launch, not that it still has one.
  s.hasHolderJoints = !holderJoints.empty();
  s.isGrounded = isGrounded;
  Vec3 hipVelocity = hip->rigidbody->velocity();
  s.hipSpeed = hipVelocity.length();
  s.hipVerticalVelocity = hipVelocity.y;
  s.relaxVelocity = relaxVelocity;
  // Only asked when it can decide: the earlier rules win over it.
  if (!s.headBroken && !s.trunkTorn && !(s.nearVehicle && s.hasHolderJoints)) {
    DollPart* head = findPart("Head");
    // Where the head will be in half a second at the hip's present velocity: from (0, 20, 0) at
    // (4, -10, 0) that is (2, 15, 0). Gravity is left out.
    Vec3 ahead = (head ? head->transform().position() : hip->transform().position()) + hipVelocity * 0.5f;
    for (Collider* c : world.overlapSphere(ahead, 3.2f, LayerMask::all(), QueryTriggers::Collide))
      if (c->object().getComponent<Ground>()) {
        s.groundAhead = true;
        break;
      }
  }
  DOLL_SIMULATE_STATE next = chooseReflexState(s);
  // Springs are set on a change only; doing it in each step would also put flyDownPhase back to 0
  // and hold the flail in its first half.
  if (next != state) {
    state = next;
    updateDollBehavior(next);
  }
}

void Doll::updateDollBehavior(DOLL_SIMULATE_STATE newState) {
  // Cleared for every state, so leaving FLY_DOWN stops update() from overwriting the springs set
  // below.
  flyingDown = false;
  switch (newState) {
    case DOLL_SIMULATE_STATE::ON_VEHICLE:
      for (auto& p : partOrder)
        if (p && p->partHingeJoint) p->SetSpring(kOnVehicleSpringFactor * tuning.springForce, 0);
      break;
    case DOLL_SIMULATE_STATE::GROUND_DEFEND:
    case DOLL_SIMULATE_STATE::FLY_UP: {
      bool ground = newState == DOLL_SIMULATE_STATE::GROUND_DEFEND;
      for (const ReflexRow& row : reflexes)
        if (DollPart* p = findPart(row.part))
          p->SetSpring(tuning.springForce, 0, ground ? row.groundDefend : row.flyUp);
      break;
    }
    case DOLL_SIMULATE_STATE::FLY_DOWN:
      // No spring is set here: update() does it each frame through applyFlailSprings().
      flyingDown = true;
      flyDownPhase = 0;
      break;
    case DOLL_SIMULATE_STATE::RELAX:
      for (auto& p : partOrder)
        if (p && p->partHingeJoint) p->SetSpring(kRelaxSpringFactor * tuning.springForce, 0, 0);
      break;
  }
}

void Doll::applyFlailSprings() {
  // With a flyDownPhaseTime of 0.6, phases below 0.3 use the first column and the rest the second,
  // until update() wraps the phase to 0.
  bool firstHalf = flyDownPhase < tuning.flyDownPhaseTime * 0.5f;
  for (const ReflexRow& row : reflexes)
    if (DollPart* p = findPart(row.part))
      p->SetSpring(tuning.springForce, 0, firstHalf ? row.flyDownFirstHalf : row.flyDownSecondHalf);
}

// Part events

void Doll::OnPartHit(int damage, DollPart* part) {
  const std::string& name = part->object().name();
  if (soundSetting() && (name == "Head" || name == "Chest") && allowSound && ouch) ouch->play();
  if (gc) gc->addScore(damage, SCORE_TYPE::DAMAGE);
}

void Doll::OnPartBreak(int damage, DollPart* part) {
  if (gc) gc->addScore(damage, SCORE_TYPE::BONEBREAK);
  // Each break scores, but a name is listed once.
  appendOnce(listBreakPart, part->object().name());
}

void Doll::OnPartTear(DollPart* part) {
  const std::string& name = part->object().name();
  if (name == "Head") StopScream();
  // Listed before scoring, so the count passed on includes this tear: the first torn part scores
  // with 1, the second with 2.
  appendOnce(listTearedPart, name);
  if (gc)
    gc->addScore(dollscore::tearPoints(part->partDamageMulti, static_cast<int>(listTearedPart.size())),
                 SCORE_TYPE::DISMEMBER);
}

// Sounds and looks

void Doll::Scream(float /*pitch*/) {
  // A scream in progress is not restarted, and none begins once the head is torn off. The argument
  // is ignored; the pitch comes from OnGameTimeChange().
  if (allowSound && soundSetting() && scream && !scream->isPlaying() && !contains(listTearedPart, "Head")) scream->play();
}

void Doll::StopScream() {
  if (scream && scream->isPlaying()) scream->stop();
}

void Doll::OnGameTimeChange(float timeScale) {
  if (scream) scream->setPitch(timeScale);
  if (ouch) ouch->setPitch(timeScale);
  for (auto& p : partOrder)
    if (p) p->ChangePitch(timeScale);
}

void Doll::IngnoreCollider(Collider* c) {
  if (!c) return;
  PhysicsWorld& world = PhysicsWorld::current();
  for (auto& p : partOrder)
    if (p)
      for (Collider* own : p->object().getComponents<Collider>()) world.ignoreCollision(*own, *c);
}

void Doll::NoVelocity() {
  // Clears linear velocity only; the parts keep their spin.
  for (auto& p : partOrder)
    if (p && p->rigidbody) p->rigidbody->setVelocity({});
}

void Doll::FreezeDoll() {
  for (auto& p : partOrder)
    if (p && p->rigidbody) {
      // Slows the parts through drag instead of stopping them; nothing here restores the earlier
      // values.
      p->rigidbody->setDrag(0.4f);
      p->rigidbody->setAngularDrag(0.4f);
    }
}

void Doll::SetFace(const FaceTexture* texture, float aspectRatio) {
  // A null texture hides the custom face object and leaves the sprite as it was.
  if (dollCustomFace) dollCustomFace->setActive(texture != nullptr);
  if (!texture || !dollFace) return;
  dollFace->setSprite(texture->sprite);
  Vec2 size = dollFace->size();
  // The height is kept and the width follows: a height of 2 with a ratio of 0.75 gives a width of
  // 1.5.
  if (aspectRatio > 0 && size.y > 0) dollFace->setSize(Vec2{size.y * aspectRatio, size.y});
}

// Poses

void Doll::loadPose(const std::string& prefix, int index) {
  // Compared before savedPrefix changes: a new prefix starts at pose 0 whatever the index, and the
  // index counts only when the prefix is already loaded.
  currentPose = prefix != savedPrefix ? 0 : index;
  savedPrefix = prefix;
  if (anima) anima->playPose(prefix, currentPose);
}

void Doll::loadPose(const std::string& prefix) {
  if (prefix != savedPrefix) currentPose = 0;
  savedPrefix = prefix;
  if (anima) anima->playPose(prefix, currentPose);
}

void Doll::nextPose() {
  currentPose += 1;
  // Wraps at the end: with poses 0 to 2, going on from 2 asks for 3, finds none and returns to 0.
  if (!anima || !anima->checkHasPose(savedPrefix, currentPose)) currentPose = 0;
  if (anima) anima->playPose(savedPrefix, currentPose);
}

void Doll::prevPose() {
  currentPose -= 1;
  // Wraps the other way: from 0 it asks for -1 and, when there is no such pose, takes the last
  // one, 2 if getMaxPose() gives 3.
  if (!anima || !anima->checkHasPose(savedPrefix, currentPose)) currentPose = anima ? anima->getMaxPose(savedPrefix) - 1 : 0;
  if (anima) anima->playPose(savedPrefix, currentPose);
}

}  // namespace tumble
