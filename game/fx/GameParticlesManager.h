#pragma once
// The gameplay scene's one spawner of short-lived effects: blood where the doll is hit, a stream of
// blood where a limb tore off, dust where bodies strike the ground, gears where a vehicle part
// breaks off, meteor impacts and explosions. Every effect is an object made from a template,
// listed while it lives and destroyed after its lifetime in game seconds (longer in real time in
// slow motion, frozen while paused), so a new run starts clean.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tumble {

class Component;
class SceneObject;
class Transform;

class GameParticlesManager : public Behaviour {
 public:
  /// The live manager of the gameplay scene, or null.
  static GameParticlesManager* instance();
  /// The live manager, searching the loaded scenes when none has recorded itself yet (how kits and
  /// hazards find it).
  static GameParticlesManager* inScene();

  /// Effect templates (content/effects).
  std::string dustParticleTemplate = "DustParticle";
  std::string gearParticleTemplate = "GearParticle";
  std::string meteorParticle = "MeteorParticle";
  std::string explodeParticle = "ExplodeParticle";
  /// Every effect object now alive, in order of creation.
  std::vector<Ref<SceneObject>> instantiatedPaticles;

  /// Lifetimes, game seconds.
  static constexpr float kBloodTime = 3, kTearSpurtTime = 1, kDustTime = 2, kGearTime = 1, kMeteorTime = 1.5f,
                         kExplodeTime = 5;
  /// The bleeding stream: a spurt every `kTearStep` seconds while less than `kBleedTime` has passed.
  static constexpr float kTearStep = 0.04f, kBleedTime = 3;

  /// Creates `particle` at `position`, turned by `euler` (degrees), under `parent` (null: the scene
  /// root), lists it and destroys it `aliveTime` game seconds later. Returns the effect object, or
  /// null when the template is unknown (logged by the template store).
  SceneObject* showParticle(const std::string& particle, const Vec3& position, const Vec3& euler,
                            Transform* parent, float aliveTime);
  /// A dust cloud within this many units of one begun less than `kDustGap` game seconds ago is
  /// not shown: a sliding doll raises a trail of dust, not a wall.
  static constexpr float kDustSpacing = 1.5f, kDustGap = 0.3f;
  /// Dust at a hard ground contact, for 2 s; none (null) right beside a cloud that has just begun.
  /// A cloud raised while the camera is opened out for a flight is made as much larger (up to
  /// `kMostViewScale` times), so it reads at any zoom.
  SceneObject* showDustParticle(const Vec3& position);
  /// The camera's half-height with the doll at rest, and the most an effect grows with the view.
  static constexpr float kRestViewSize = 10.5f, kMostViewScale = 2.5f;
  /// How much larger than made an effect is shown with the present view (1 at rest).
  static float viewScale();
  /// Gears and bolts where a vehicle part broke off, for 1 s.
  SceneObject* showGearParticle(const Vec3& position);
  /// Rock and sparks where a meteor struck, for 1.5 s.
  SceneObject* showMeteorParticle(const Vec3& position);
  /// A blast: flash, fireball, sparks and smoke, for 5 s.
  SceneObject* showExplodeParticle(const Vec3& position);
  /// A stream of `particle` spurts from `bleedPoint`, where blood leaves `part` (the part's own
  /// position when it has none), turned like the part, every 0.04 s for 3 s, each lasting 1 s: 76
  /// spurts. Ends early if the part goes.
  void showTearParticle(const std::string& particle, Component* part, SceneObject* bleedPoint);
  /// Stops every pending removal and stream and destroys every effect still alive.
  void ResetParticles();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  /// How far above an effect the look for the ground under it starts, and how far down it looks.
  static constexpr float kFloorLookAbove = 0.3f, kFloorLookDown = 60;
  void settleOnGround(SceneObject& effect, const Vec3& position);
  static void growWithTheView(SceneObject& effect);
  struct RecentDust {
    Vec3 position;
    float time;
  };
  std::vector<RecentDust> recentDust_;
  Routine effectRoutine(Ref<SceneObject> effect, float aliveTime);
  Routine tearRoutine(std::string particle, Ref<Component> part, Ref<SceneObject> bleedPoint);
};

}  // namespace tumble
