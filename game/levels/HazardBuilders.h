#pragma once
// Builders of the hazard objects, shared by the prop templates and the levels that place hazards
// of their own (both read them from content in one schema): each builds one object tree under
// `parent` at a local pose and returns its root. Their creation steps run when the template
// store's create call returns.
#include "engine/core/Math.h"

namespace tumble {

class SceneObject;
class Transform;

/// Template names of the projectiles and the explosive crate.
namespace hazardtemplates {
inline constexpr const char* kArrow = "Arrow";
inline constexpr const char* kExplodingBlade = "ExplodingBlade";
inline constexpr const char* kMeteor = "Meteor";
/// The crate of explosives levels and props use.
inline constexpr const char* kTnt = "TNTS";
}  // namespace hazardtemplates

struct SawDef {
  float radius = 1.5f;
  int rotateSide = 0;
  float rotateSpeed = 540;
  float torqueHit = 300;
};

struct PistonDef {
  /// Degrees; 0 strokes upwards.
  float angle = 0;
  float amount = 3;
  float time = 0.4f;
  float delay = 0.6f;
  bool random = false;
  /// Width of the ram, world units.
  float width = 3;
};

struct ArrowShowerDef {
  /// Degrees; 0 fires upwards, 180 rains down.
  float angle = 180;
  int arrowCount = 8;
  float delayShoot = 0.15f;
  float shootRange = 6;
  /// The volume that wakes it, in the shower's frame.
  Vec2 triggerCenter{0, 12};
  Vec2 triggerSize{12, 24};
};

struct MeteorShowerDef {
  float boundLeft = -20, boundRight = 20;
  int numSpawn = 2;
};

struct BumperDef {
  float radius = 1.2f;
  float force = 40;
};

struct SteamDef {
  float angle = 0;
  float windForce = 30;
  /// Height of the plume, world units.
  float height = 10;
  float width = 2.5f;
};

/// The arrow turret and the blade turret: a base with a turning head and a volume that wakes it.
struct TurretDef {
  /// Game seconds between shots.
  float delayShoot = 0.12f;
  /// Shots per volley of the blade turret; the arrow turret always fires ten.
  int arrowCount = 4;
  Vec2 triggerCenter{0, 6};
  Vec2 triggerSize{26, 14};
};

/// A ball that leaps off the ground whenever it touches it.
struct BallDef {
  float radius = 0.9f;
  float mass = 3;
  /// Impulse of each leap.
  float force = 37;
};

/// A glove on a spring that punches the first doll part to come into its volume once a run.
struct BoxingDef {
  float punchForce = 140;
  /// How far the glove shoots out, world units (only drawn: the punch is an impulse).
  float reach = 2.7f;
  Vec2 triggerCenter{0, 3.5f};
  Vec2 triggerSize{5, 5};
};

/// A crate of explosives, `size` units square, that goes off when struck hard.
SceneObject& buildTnt(Transform* parent, float size);
SceneObject& buildSaw(Transform* parent, const SawDef& def);
SceneObject& buildPiston(Transform* parent, const PistonDef& def);
SceneObject& buildArrowShower(Transform* parent, const ArrowShowerDef& def);
SceneObject& buildMeteorShower(Transform* parent, const MeteorShowerDef& def);
SceneObject& buildBumper(Transform* parent, const BumperDef& def);
SceneObject& buildSteamVent(Transform* parent, const SteamDef& def);
SceneObject& buildArrowTurret(Transform* parent, const TurretDef& def);
SceneObject& buildBladeTurret(Transform* parent, const TurretDef& def);
SceneObject& buildBouncingBall(Transform* parent, const BallDef& def);
SceneObject& buildBoxing(Transform* parent, const BoxingDef& def);
/// A zone that drops the run into slow motion once, as a body passes through it.
SceneObject& buildSlowTimeZone(Transform* parent, Vec2 size);
/// A static obstacle: a hexagon of that radius, or a box of that size.
SceneObject& buildHexagonObstacle(Transform* parent, float radius);
SceneObject& buildBoxObstacle(Transform* parent, Vec2 size);

/// Registers "Arrow", "ExplodingBlade", "Meteor" and "TNTS".
void registerHazardTemplates(class Templates& templates);

}  // namespace tumble
