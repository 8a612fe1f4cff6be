#pragma once
// One body part of the doll: turns impacts into damage, flashes red, plays hit and bone-break
// sounds, shows the bone picture after a break, notices when its hinge joint has torn and tells
// the doll through its three events. It is also a ground detector.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ragdoll/GroundDetector.h"

namespace tumble {

class AudioSource;
class Collider;
class Doll;
class HingeJoint;
class Rigidbody;
class SceneObject;
class SpriteRenderer;

/// What one hit does to a part: nothing, a hit (points, flash, sound, blood), or a hit that also
/// breaks the bone.
enum class HitOutcome { None, Hit, BoneBreak };

class DollPart : public GroundDetector {
 public:
  Doll* doll() const { return doll_.get(); }

  /// A hit above the doll's `minDamage`.
  Event<int, DollPart*> OnHit;
  /// A hit above the doll's `partBreakForce`.
  Event<int, DollPart*> OnBoneBreak;
  /// The part's hinge joint is gone.
  Event<DollPart*> OnTear;

  float partDamageMulti = 1;
  std::vector<Ref<SpriteRenderer>> listSprite;
  Ref<SceneObject> boneSpite;
  /// Where blood leaves the part (the child of this name), null for a part without one.
  static constexpr const char* kBloodPoint = "BloodPoint";
  Ref<SceneObject> bloodPoint;
  Ref<HingeJoint> partHingeJoint;
  Ref<AudioSource> hitAudio, boneBreakAudio;
  Ref<Rigidbody> rigidbody;
  float boneShowTime = 0.5f;
  float hitTime = 2;
  Color hitColor{171 / 255.0f, 34 / 255.0f, 39 / 255.0f, 1};
  Color baseColor;
  float lerping = 0;
  /// Where the last hit that counted struck the part (world), and when (game seconds; -1: none yet).
  Vec3 lastHitPoint;
  float lastHitTime = -1;
  bool teared = true;
  Ref<DollPart> connected;

  /// Hinge limits relative to the standing pose, in degrees, applied when the joint takes hold.
  float limitMin = 0, limitMax = 0;
  bool hasLimits = false;
  /// The part's angle against its parent, relative to the standing pose, at the moment its hinge
  /// took hold: the hinge measures angles from there, the doll's spring targets from standing.
  float jointAngleOffset = 0;

  /// The rule of one hit: ignored on a torn part or at or below `minDamage`; a bone breaks above
  /// `partBreakForce`.
  static HitOutcome judgeHit(int damage, int minDamage, int partBreakForce, bool torn);

  void setAudioComponent(SceneObject& audioComponent);
  void setPart(Doll* doll, float partDamageMulti, Color baseColor, int orderInLayer, int jointBreakForce);
  void setColor(Color c);
  void Damage(int damage, const Vec3& position);
  /// The doll's `minDamage` (0 before `setPart`).
  int minDamage() const;
  void showHit();
  void showBone();
  Routine coroShowBone();
  /// Springs the hinge towards `angle` (degrees, relative to the standing pose) and switches the
  /// spring on; nothing once the joint is gone.
  void SetSpring(float springForce, float damper, float angle);
  /// The same with the joint's present angle as the target.
  void SetSpring(float springForce, float damper);
  /// Turns the hinge on at the launch: it takes hold in the pose the part has now.
  void enableHinge();
  void IgnoreCollider(Collider* c);
  void ChangePitch(float pitch);
  /// The part's name is on the doll's list of torn parts.
  bool isTorn() const;
  /// How loud the hit sound of a hit of `damage` plays, in [0, 1]: a hit just past `minDamage`
  /// softly, one at `partBreakForce` in full; under a bone's crack the thud steps back.
  static float hitLoudness(int damage, int minDamage, int partBreakForce, bool boneBreaks);

  void onCollisionEnter(const Collision& collision) override;

 protected:
  void awake() override;
  void start() override;
  void update() override;

 private:
  /// A hit from this share of the bone-break threshold up jolts the camera, by this many world
  /// units per share (held at one and a half shares).
  static constexpr float kKickFromShare = 0.35f, kKickPerShare = 0.3f;
  bool soundAllowed() const;
  void kickCamera(int damage) const;
  Ref<Doll> doll_;
  RoutineId boneRoutine_ = 0;
  float hitLoudness_ = 1;  // of the hit being shown
};

}  // namespace tumble
