#pragma once
// The rag doll of a run: fourteen body parts on breakable hinges. Before the launch it is posed by
// its DollAnima; at the launch it turns physical and either holds on to the vehicle at its grip
// points or is pushed off. Every physics step it watches itself: it drives the end-of-run count,
// scores air time and flips, and switches its reflex springs; its parts' hits, breaks and tears
// become points and sounds.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/core/Enums.h"
#include "game/core/InstantiateObject.h"
#include "game/core/RunEndRules.h"
#include "game/ragdoll/DollReflexes.h"
#include "game/ragdoll/DollScoring.h"
#include "game/ragdoll/DollTuning.h"

namespace tumble {

class AudioClip;
class AudioClipSet;
class AudioSource;
class Collider;
class DollAnima;
class DollPart;
class FixedJoint;
class GameRun;
class GameTimeManager;
class GroundDetector;
class SceneObject;
class SpriteRenderer;
class Transform;
class DollRide;
struct FaceTexture;

class Doll : public InstantiateObject {
 public:
  Ref<DollAnima> anima;
  /// How it takes hits and moves, from its content.
  DollTuning tuning;
  Color mainColor;
  Color alterColor;
  /// Every body part by object name.
  std::unordered_map<std::string, Ref<DollPart>> parts;
  /// The same parts in the order they were found (the object tree, depth first).
  std::vector<Ref<DollPart>> partOrder;
  std::vector<std::string> listTearedPart;
  std::vector<std::string> listBreakPart;
  Ref<DollPart> hip;
  /// Start and end of the launch push; `pushStart`'s object is the visible push marker.
  Ref<SceneObject> pushStart, pushEnd;
  /// Grip points, each a child of a body part.
  std::vector<Ref<SceneObject>> Holders;
  Ref<AudioSource> scream, ouch;
  float startAirTime = 0;
  int airCount = 0;
  float rotation = 0;
  float TotalAirTime = 0;
  float TotalFlipCount = 0;
  bool isGrounded = true;
  bool onVehicle = false;
  /// The fixed joints made at the launch; entries stay after the joints are gone.
  std::vector<Ref<FixedJoint>> holderJoints;
  std::vector<GroundDetector*> checkGD;
  float relaxVelocity = 6;
  bool flyingDown = false;
  float flyDownPhase = 0;
  DOLL_SIMULATE_STATE state = DOLL_SIMULATE_STATE::RELAX;
  /// The run, handed over by the run that created the doll; null in the menu's showcase.
  Ref<GameRun> gc;
  int currentPose = 0;
  std::string savedPrefix;
  LayerMask groundLayer = LayerMask::of(0);
  float startSimulateTime = 0;
  /// The vehicle the doll was launched on, null without one.
  Ref<DollRide> holdingVehicle;
  static constexpr float STICK_AIR_SCORE = dollscore::kAirScore;
  static constexpr float STICK_FLIP_SCORE = dollscore::kFlipScore;
  /// Effect templates shown at a hit and along a tear.
  std::string bloodTemplate, bloodTearTemplate;
  /// Template of the sound object put on every part (its `PartSounds`: the hit and the bone break).
  std::string dollAudioTemplate;
  std::shared_ptr<AudioClip> ouchClip, screamClip;
  /// The takes of the two clips, played in turn; none (the plain clips) when the sounds have none.
  std::shared_ptr<AudioClipSet> ouchTakes, screamTakes;
  bool allowSound = true;
  Ref<SceneObject> dollCustomFace;
  Ref<SpriteRenderer> dollFace;
  /// From the skeleton: the damage multiplier of each part that has one, and the spring targets
  /// of the reflexes.
  std::unordered_map<std::string, float> partDamageMultipliers;
  std::vector<ReflexRow> reflexes;
  /// Raised every frame of the run in which the doll holds no vehicle (it was ejected or its grip
  /// broke): the run hides its eject button.
  Event<> OnVehicleLetGo;
  /// When it counts as resting and how long a run may last; handed over by the run.
  RunEndRules endRules;
  /// Raised every physics step of the run from `endRules.restAfter` after the launch: while the hip
  /// moves slower than `endRules.restSpeed` the doll is at rest, else moving (the run counts down
  /// its end while the doll rests).
  Event<> OnAtRest, OnMoving;
  /// Raised every physics step from `endRules.timeLimit` after the launch on: the run has lasted as
  /// long as it may.
  Event<> OnTimeLimit;

  // The launch and the run.
  void StartSimulate(float amount, DollRide* v);
  void startHoldVehicle();
  void AddArrowForce(float amount);
  void eject();
  bool holdVehicle() const;
  Transform* transformToFollow() const;
  bool IsAlive() const;
  int TearedCount() const;

  // Part events.
  void OnPartHit(int damage, DollPart* part);
  void OnPartBreak(int damage, DollPart* part);
  void OnPartTear(DollPart* part);

  /// The skeleton's damage multiplier of a part; 1 for a part it does not name.
  float getPartDamageMultiplier(const std::string& pName) const;
  /// The part of that name; asserts that the template has it.
  DollPart& getPart(const std::string& partName) const;
  DollPart* findPart(const std::string& pName) const;

  void CheckState();
  void updateDollBehavior(DOLL_SIMULATE_STATE newState);
  void Scream(float pitch);
  void StopScream();
  void IngnoreCollider(Collider* c);
  void NoVelocity();
  void FreezeDoll();
  void SetFace(const FaceTexture* texture, float aspectRatio);
  void OnGameTimeChange(float timeScale);

  // Poses.
  void loadPose(const std::string& prefix, int index);
  void loadPose(const std::string& prefix);
  void nextPose();
  void prevPose();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  bool simulating() const;
  void assemble();
  void applyFlailSprings();
  /// Whether the doll still holds on by a grip joint to a vehicle that touches the ground.
  bool ridesGroundedVehicle();
  struct Subscription {
    Ref<DollPart> part;
    uint64_t hit = 0, bone = 0, tear = 0;
  };
  std::vector<Subscription> subscriptions_;
  Ref<GameTimeManager> timeManager_;
  uint64_t timeListener_ = 0;
};

}  // namespace tumble
