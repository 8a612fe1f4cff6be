/*
 * Assembles each hazard and obstacle as a tree of scene objects: a root with layer, body and
 * collider, child objects for the pictures, and the behaviour that runs it. Sizes and timings come
 * from the def passed in or from hazardTuning(). Small helpers make the children, pictures,
 * kinematic bodies and trigger volumes, and one template function serves both turrets. Projectiles
 * and a standard TNT crate are also registered as templates, so they can be created by name during
 * a run. The behaviour's fields are filled in after addComponent(), which is why the public hazard
 * builders hold a CreationScope.
 */
#include "game/levels/HazardBuilders.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Layers.h"
#include "game/fx/SlowTimeOnHit.h"
#include "game/levels/Arrow.h"
#include "game/levels/ArrowShower.h"
#include "game/levels/ArrowTurret.h"
#include "game/levels/BladeTurret.h"
#include "game/levels/BounceWhenHit.h"
#include "game/levels/Bouncy.h"
#include "game/levels/Boxing.h"
#include "game/levels/ExplodingBlade.h"
#include "game/levels/Explosive.h"
#include "game/levels/HangingCable.h"
#include "game/levels/HazardTuning.h"
#include "game/levels/Meteor.h"
#include "game/levels/MeteorShower.h"
#include "game/levels/Piston.h"
#include "game/levels/PlumeArrows.h"
#include "game/levels/Saw.h"
#include "game/levels/Steam.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

namespace {

// Hazards draw in front of the terrain and behind the doll.
constexpr int kHazardOrder = 30;

/// Holds back the creation steps until the whole tree stands and its settings are in, as a template
/// build does; the builders are also called on their own (tests, tools).
struct CreationScope {
  CreationScope() { Engine::current().beginCreation(); }
  ~CreationScope() { Engine::current().endCreation(); }
  // A copy would call endCreation() a second time for a single beginCreation(), so copying is
  // ruled out.
  CreationScope(const CreationScope&) = delete;
  CreationScope& operator=(const CreationScope&) = delete;
};

// Position and angle are local to the parent, the angle in degrees about z. An angle of 0 sets no
// rotation.
SceneObject& child(const char* name, Transform& parent, Vec2 at = {}, float angle = 0) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  if (angle != 0) o.transform().setLocalRotation(Quat::fromZ(angle));
  return o;
}

// Puts the sprite on the object itself. An object that needs several sprites gets the others
// through pictureChild(), each with its own offset and order.
SpriteRenderer& picture(SceneObject& o, const char* sprite, Vec2 size, int order = kHazardOrder,
                        Color tint = Color::white()) {
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.setSprite(sprite);
  sr.setSize(size);
  sr.sortingOrder = order;
  sr.color = tint;
  return sr;
}

// The sprite's name doubles as the child's name. The child carries no collider, so its size
// changes only what is seen.
void pictureChild(const char* sprite, Transform& parent, Vec2 at, Vec2 size, int order = kHazardOrder, float angle = 0) {
  picture(child(sprite, parent, at, angle), sprite, size, order);
}

// Without gravity and with a kinematic body the prop stays where it was placed, whatever hits it,
// unless code moves it.
Rigidbody& kinematicBody(SceneObject& o) {
  BodyDef def;
  def.isKinematic = true;
  def.useGravity = false;
  return o.addComponent<Rigidbody>(def);
}

/// A trigger volume on a child that ray casts pass through, so projectiles see the walls behind it.
BoxCollider& volume(Transform& parent, Vec2 center, Vec2 size) {
  // The volume has its own child because the layer is set per object: the prop's solid collider
  // can stay on kProps and still be found by ray casts.
  SceneObject& o = child("Volume", parent, center);
  o.setLayer(layers::kIgnoreRaycast);
  auto& box = o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4});
  box.setTrigger(true);
  return box;
}

/// Base, turning head and barrel of a turret; fills in the turret's aimer and barrel.
template <class Turret>
Turret& buildTurret(const char* name, const char* barrelSprite, Transform* parent, const TurretDef& def) {
  // Turret must have `aimer`, `barrel` and `delayShoot` members. The caller holds the
  // CreationScope, so the behaviour's creation steps wait until those are set.
  SceneObject& o = SceneObject::create(name, parent);
  o.setLayer(layers::kProps);
  kinematicBody(o);
  // A height of 1 centred at 0.5 spans y 0 to 1, which puts the turret's origin at its foot.
  o.addComponent<BoxCollider>(Vec3{1.4f, 1.0f, 2}, Vec3{0, 0.5f, 0});
  pictureChild("prop_base", o.transform(), {0, 0.5f}, {1.4f, 1.0f}, kHazardOrder + 1);
  SceneObject& aimer = child("Aimer", o.transform(), {0, 1.2f});
  pictureChild(barrelSprite, aimer.transform(), {0.45f, 0}, {1.3f, 0.42f});
  pictureChild("prop_saw_hub", aimer.transform(), {}, {0.6f, 0.6f}, kHazardOrder + 2);
  // An empty object marking where shots start. As a child of the aimer it swings round with it;
  // the barrel picture ends at 0.45 + 0.65 = 1.1, so shots appear 0.35 beyond the tip.
  SceneObject& barrel = child("Barrel", aimer.transform(), {1.45f, 0});
  volume(o.transform(), def.triggerCenter, def.triggerSize);
  Turret& t = o.addComponent<Turret>();
  t.aimer = &aimer;
  t.barrel = &barrel;
  t.delayShoot = def.delayShoot;
  return t;
}

// The three projectile builders open no CreationScope of their own: they are reached only through
// the templates, whose build already holds the creation steps back.
SceneObject& buildArrow(Transform* parent) {
  SceneObject& o = SceneObject::create("Arrow", parent);
  o.setLayer(layers::kProjectiles);
  BodyDef body;
  body.isKinematic = true;
  body.useGravity = false;
  body.mass = 0.2f;
  body.interpolation = Interpolation::Interpolate;
  o.addComponent<Rigidbody>(body);
  // A trigger reports contacts without pushing anything. The box covers the shaft's length of 1.1,
  // while the head's picture reaches further, to 0.62 + 0.13 = 0.75 from the middle.
  o.addComponent<BoxCollider>(Vec3{1.1f, 0.12f, 1}).setTrigger(true);
  Transform& t = o.transform();
  pictureChild("prop_arrow_shaft", t, {0, 0}, {1.1f, 0.1f}, 40);
  pictureChild("prop_arrow_head", t, {0.62f, 0}, {0.26f, 0.24f}, 41);
  pictureChild("prop_arrow_fletch", t, {-0.5f, 0}, {0.22f, 0.24f}, 41);
  o.addComponent<Arrow>().speed = hazardTuning().arrowSpeed;
  return o;
}

SceneObject& buildBlade(Transform* parent) {
  SceneObject& o = SceneObject::create("ExplodingBlade", parent);
  o.setLayer(layers::kProjectiles);
  BodyDef body;
  body.isKinematic = true;
  body.useGravity = false;
  body.mass = 0.4f;
  o.addComponent<Rigidbody>(body);
  o.addComponent<SphereCollider>(0.45f).setTrigger(true);
  // The pictures hang on a child so that ExplodingBlade can spin them without turning the root,
  // whose x axis gives the direction of flight.
  SceneObject& spin = child("Blade", o.transform());
  pictureChild("prop_blade_point", spin.transform(), {}, {1.0f, 1.0f}, 40);
  // The same sprite turned by 90 degrees, which makes a cross with the one above.
  pictureChild("prop_blade_point", spin.transform(), {}, {1.0f, 1.0f}, 40, 90);
  pictureChild("prop_saw_hub", spin.transform(), {}, {0.3f, 0.3f}, 41);
  auto& blade = o.addComponent<ExplodingBlade>();
  blade.picture = &spin;
  blade.speed = hazardTuning().bladeSpeed;
  blade.blastDef = hazardTuning().blade;
  return o;
}

// Unlike the arrow and the blade, the meteor has a solid collider and a body that is not made
// kinematic here, so it strikes through collisions and is moved by physics.
SceneObject& buildMeteor(Transform* parent) {
  SceneObject& o = SceneObject::create("Meteor", parent);
  o.setLayer(layers::kProjectiles);
  BodyDef body;
  body.mass = 3;
  body.constraints = RigidbodyConstraints::FreezeToXYPlane;
  // Continuous detection keeps a fast meteor from passing through thin colliders between two
  // physics steps.
  body.collisionDetection = CollisionDetection::Continuous;
  o.addComponent<Rigidbody>(body);
  o.addComponent<SphereCollider>(0.9f);
  pictureChild("prop_meteor_glow", o.transform(), {0, 0.35f}, {2.6f, 2.9f}, 38);
  pictureChild("prop_meteor", o.transform(), {}, {1.8f, 1.8f}, 39);
  auto& m = o.addComponent<Meteor>();
  m.blastDef = hazardTuning().meteor;
  return o;
}

}  // namespace

// Pictures and collider scale with `size`, except for the collider's depth and the fuse's own
// measurements. At size 1.4 the fuse is centred at y 0.868 and starts at 0.718, just above the
// crate's top edge at 0.7.
SceneObject& buildTnt(Transform* parent, float size) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("TNT", parent);
  o.setLayer(layers::kProps);
  BodyDef body;
  body.mass = 2;
  body.constraints = RigidbodyConstraints::FreezeToXYPlane;
  o.addComponent<Rigidbody>(body);
  o.addComponent<BoxCollider>(Vec3{size, size, 1.4f});
  picture(o, "prop_tnt", {size, size});
  pictureChild("prop_tnt_band", o.transform(), {}, {size, size * 0.26f}, kHazardOrder + 1);
  pictureChild("prop_fuse", o.transform(), {size * 0.2f, size * 0.62f}, {0.08f, 0.3f}, kHazardOrder - 1);
  auto& e = o.addComponent<Explosive>();
  e.blastDef = hazardTuning().crate;
  return o;
}

SceneObject& buildSaw(Transform* parent, const SawDef& def) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("Saw", parent);
  o.setLayer(layers::kProps);
  kinematicBody(o);
  o.addComponent<SphereCollider>(def.radius);
  // Only this child is handed to Saw as its rotator. The round collider stays on the root, where
  // turning would make no difference to its shape.
  SceneObject& blade = child("Blade", o.transform());
  // A toothed blade whose tips are the collider's edge, a red warning ring and the hub.
  const float r = def.radius;
  pictureChild("hazard_saw_blade", blade.transform(), {}, {r * 2, r * 2}, kHazardOrder);
  pictureChild("prop_saw_disc", blade.transform(), {}, {r * 1.5f, r * 1.5f}, kHazardOrder + 1);
  pictureChild("hazard_saw_ring", blade.transform(), {}, {r * 1.1f, r * 1.1f}, kHazardOrder + 2);
  pictureChild("prop_saw_hub", blade.transform(), {}, {r * 0.45f, r * 0.45f}, kHazardOrder + 3);
  auto& saw = o.addComponent<Saw>();
  saw.rotator = &blade;
  saw.rotateSide = def.rotateSide;
  saw.rotateSpeed = def.rotateSpeed;
  saw.torqueHit = def.torqueHit;
  return o;
}

// Builds along the local y axis: the housing below the origin, the ram at it. `def.angle` turns
// the whole prop, and with it the direction of the stroke.
SceneObject& buildPiston(Transform* parent, const PistonDef& def) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("Piston", parent);
  o.transform().setLocalRotation(Quat::fromZ(def.angle));
  o.setLayer(layers::kProps);
  kinematicBody(o);
  // The housing spans y -2.0 to -0.4 and the ram at rest -0.35 to 0.35, so the two colliders start
  // 0.05 apart.
  o.addComponent<BoxCollider>(Vec3{def.width * 0.8f, 1.6f, 2}, Vec3{0, -1.2f, 0});
  pictureChild("prop_piston_housing", o.transform(), {0, -1.2f}, {def.width * 0.8f, 1.6f}, kHazardOrder + 2);
  // The plate it is bolted on by, behind the housing.
  pictureChild("hazard_piston_mount", o.transform(), {0, -2.05f}, {def.width * 1.15f, 0.4f}, kHazardOrder + 3);
  for (float side : {-1.0f, 1.0f})
    pictureChild("hazard_bolt", o.transform(), {side * def.width * 0.47f, -2.05f}, {0.2f, 0.2f}, kHazardOrder + 4);
  // The ram faces the other way, so its own down axis is the stroke's way out.
  SceneObject& ram = child("Ram", o.transform(), {}, 180);
  ram.setLayer(layers::kProps);
  // The ram needs a body of its own, since Piston moves it while the housing stays fixed.
  // Interpolation smooths its drawn motion between physics steps.
  Rigidbody& ramBody = kinematicBody(ram);
  ramBody.setInterpolation(Interpolation::Interpolate);
  ram.addComponent<BoxCollider>(Vec3{def.width, 0.7f, 2});
  picture(ram, "prop_piston_ram", {def.width, 0.7f}, kHazardOrder + 1);
  pictureChild("hazard_stripes", ram.transform(), {}, {def.width * 0.86f, 0.46f}, kHazardOrder + 2);
  // The ram is turned by 180 degrees, so positive y here points back to the housing. With an
  // amount of 3 the rod is 4 long; when the ram is 3 out, the rod's far end lies at y -1, still
  // 0.6 inside the housing.
  pictureChild("prop_piston_rod", ram.transform(), {0, (def.amount + 1) * 0.5f}, {0.35f, def.amount + 1}, kHazardOrder);
  auto& piston = o.addComponent<Piston>();
  piston.mover = &ramBody;
  piston.amount = def.amount;
  piston.time = def.time;
  piston.delay = def.delay;
  piston.random = def.random;
  return o;
}

SceneObject& buildArrowShower(Transform* parent, const ArrowShowerDef& def) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("ArrowShower", parent);
  o.transform().setLocalRotation(Quat::fromZ(def.angle));
  // The shower listens to its own volume, which ray casts pass through.
  o.setLayer(layers::kIgnoreRaycast);
  auto& box = o.addComponent<BoxCollider>(Vec3{def.triggerSize.x, def.triggerSize.y, 4},
                                          Vec3{def.triggerCenter.x, def.triggerCenter.y, 0});
  box.setTrigger(true);
  // A shootRange of 4 gives a strip 9 wide with tips at -4, -2, 0, 2 and 4. The 0.01 in the loop
  // below keeps rounding from dropping the last tip.
  pictureChild("prop_strip", o.transform(), {0, -0.2f}, {def.shootRange * 2 + 1, 0.4f});
  // Arrow tips poking out of the strip the way they fly.
  for (float x = -def.shootRange; x <= def.shootRange + 0.01f; x += 2)
    pictureChild("hazard_launcher_tip", o.transform(), {x, 0.2f}, {0.42f, 0.5f}, kHazardOrder - 1);
  auto& shower = o.addComponent<ArrowShower>();
  shower.arrowCount = def.arrowCount;
  shower.delayShoot = def.delayShoot;
  shower.shootRange = def.shootRange;
  return o;
}

SceneObject& buildMeteorShower(Transform* parent, const MeteorShowerDef& def) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("MeteorShower", parent);
  // The cloud overhangs the bounds by 2 on each side: bounds of -10 and 10 give a width of 24
  // centred on 0. It is only a picture, with no collider.
  float width = def.boundRight - def.boundLeft + 4;
  pictureChild("prop_meteor_cloud", o.transform(), {(def.boundLeft + def.boundRight) * 0.5f, 1.5f}, {width, 3.5f}, 10);
  auto& shower = o.addComponent<MeteorShower>();
  shower.boundLeft = def.boundLeft;
  shower.boundRight = def.boundRight;
  shower.numSpawn = def.numSpawn;
  return o;
}

SceneObject& buildBumper(Transform* parent, const BumperDef& def) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("Bumper", parent);
  o.setLayer(layers::kProps);
  kinematicBody(o);
  o.addComponent<SphereCollider>(def.radius);
  // The diameter matches the collider, so the visible rim is where a part gets kicked.
  picture(o, "prop_bumper", {def.radius * 2, def.radius * 2});
  pictureChild("prop_bumper_core", o.transform(), {}, {def.radius, def.radius}, kHazardOrder + 1);
  o.addComponent<BounceWhenHit>().force = def.force;
  return o;
}

SceneObject& buildSteamVent(Transform* parent, const SteamDef& def) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("SteamVent", parent);
  o.transform().setLocalRotation(Quat::fromZ(def.angle));
  o.setLayer(layers::kProps);
  kinematicBody(o);
  o.addComponent<BoxCollider>(Vec3{def.width, 0.6f, 2}, Vec3{0, 0.3f, 0});
  picture(child("Base", o.transform(), {0, 0.3f}), "prop_vent", {def.width, 0.6f}, kHazardOrder + 1);
  pictureChild("prop_vent_grille", o.transform(), {0, 0.5f}, {def.width * 0.8f, 0.12f}, kHazardOrder + 2);
  // The plume starts at the top of the vent, y 0.6. With a height of 4 it is centred at 2.6 and
  // ends at 4.6, the same span as the trigger volume below; change both together.
  pictureChild("prop_steam", o.transform(), {0, 0.6f + def.height * 0.5f}, {def.width * 0.9f, def.height}, kHazardOrder - 2);
  // Chevrons climbing the plume: it lifts what comes into it.
  SceneObject& arrows = child("Chevrons", o.transform());
  for (float share : {0.0f, 0.33f, 0.66f})
    pictureChild("hazard_lift_arrow", arrows.transform(), {0, 0.6f + def.height * share},
                 {def.width * 0.5f, def.width * 0.33f}, kHazardOrder - 1);
  auto& climb = arrows.addComponent<PlumeArrows>();
  // For a height of 4 the chevrons run between y 0.8 and 4.0. Their speed would be 1.8, so the
  // minimum of 2 applies; a height of 10 gives 4.5.
  climb.bottom = 0.6f + def.height * 0.05f;
  climb.top = 0.6f + def.height * 0.85f;
  climb.speed = std::max(2.0f, def.height * 0.45f);
  volume(o.transform(), {0, 0.6f + def.height * 0.5f}, {def.width, def.height});
  o.addComponent<Steam>().windForce = def.windForce;
  return o;
}

SceneObject& buildArrowTurret(Transform* parent, const TurretDef& def) {
  CreationScope scope;
  return buildTurret<ArrowTurret>("ArrowTurret", "prop_barrel", parent, def).object();
}

SceneObject& buildBladeTurret(Transform* parent, const TurretDef& def) {
  CreationScope scope;
  auto& t = buildTurret<BladeTurret>("BladeTurret", "prop_barrel_blade", parent, def);
  // The shared turret builder copies only the delay, so the number of shots is set here, still
  // inside the scope.
  t.arrowCount = def.arrowCount;
  return t.object();
}

SceneObject& buildBouncingBall(Transform* parent, const BallDef& def) {
  CreationScope scope;
  SceneObject& ball = SceneObject::create("Ball", parent);
  ball.setLayer(layers::kProps);
  BodyDef body;
  body.mass = def.mass;
  // Keeps the ball in the plane of play; it can still roll, and the stripe makes that visible.
  body.constraints = RigidbodyConstraints::FreezeToXYPlane;
  body.interpolation = Interpolation::Interpolate;
  ball.addComponent<Rigidbody>(body);
  ball.addComponent<SphereCollider>(def.radius);
  picture(ball, "prop_ball", {def.radius * 2, def.radius * 2});
  pictureChild("prop_ball_stripe", ball.transform(), {}, {def.radius * 1.9f, def.radius * 0.3f}, kHazardOrder + 1);
  ball.addComponent<Bouncy>().force = def.force;
  return ball;
}

SceneObject& buildBoxing(Transform* parent, const BoxingDef& def) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("BoxingGlove", parent);
  o.setLayer(layers::kProps);
  kinematicBody(o);
  o.addComponent<BoxCollider>(Vec3{1.2f, 1.4f, 2}, Vec3{0, 0.7f, 0});
  pictureChild("prop_base", o.transform(), {0, 0.7f}, {1.2f, 1.4f}, kHazardOrder + 2);
  // The glove rests on the base; it is only drawn, the punch is the prop's impulse.
  const Vec3 rest{0, 1.5f, 0};
  SceneObject& glove = child("Glove", o.transform(), {rest.x, rest.y});
  // The spring hangs from the glove and travels with it, reaching 2.2 below it. With the base's
  // top at 1.4 and the glove resting at 1.5, a reach above 2.1 lifts the spring's lower end clear
  // of the base.
  pictureChild("prop_spring", glove.transform(), {0, -1.1f}, {0.35f, 2.2f}, kHazardOrder - 1);
  pictureChild("prop_glove", glove.transform(), {0, 0.2f}, {1.3f, 1.2f}, kHazardOrder + 1);
  pictureChild("prop_glove_thumb", glove.transform(), {-0.55f, 0.05f}, {0.5f, 0.28f}, kHazardOrder + 2);
  volume(o.transform(), def.triggerCenter, def.triggerSize);
  auto& b = o.addComponent<Boxing>();
  b.glove = &glove;
  // Both ends are local to the prop, as the glove is its child. With a reach of 2 the glove runs
  // from y 1.5 to 3.5.
  b.gloveStart = rest;
  b.gloveEnd = rest + Vec3{0, def.reach, 0};
  b.punchForce = def.punchForce;
  return o;
}

SceneObject& buildSlowTimeZone(Transform* parent, Vec2 size) {
  CreationScope scope;
  SceneObject& o = SceneObject::create("SlowTimeZone", parent);
  o.setLayer(layers::kIgnoreRaycast);
  o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4}).setTrigger(true);
  // Order 5 puts the zone's picture behind the other hazards, which are drawn from 10 upwards.
  picture(o, "prop_slow_zone", size, 5);
  o.addComponent<SlowTimeOnHit>();
  return o;
}

SceneObject& buildHexagonObstacle(Transform* parent, float radius) {
  SceneObject& o = SceneObject::create("Hexagon", parent);
  o.setLayer(layers::kGround);
  // 0.866 is about half the square root of 3, which makes the hexagon regular: a radius of 2 puts
  // corners at (±2, 0) and (±1, ±1.732), with flat sides at top and bottom.
  float h = radius * 0.866f;
  o.addComponent<PolygonCollider>(std::vector<Vec2>{{-radius * 0.5f, -h}, {radius * 0.5f, -h}, {radius, 0},
                                                    {radius * 0.5f, h}, {-radius * 0.5f, h}, {-radius, 0}},
                                  4.0f);
  picture(o, "prop_hexagon", {radius * 2, radius * 2}, 1);
  // The negative order draws the cable behind the obstacle's own picture, which has order 1.
  o.addComponent<HangingCable>().sortingOrder = -21;
  o.addComponent<Ground>();
  return o;
}

SceneObject& buildBoxObstacle(Transform* parent, Vec2 size) {
  SceneObject& o = SceneObject::create("Block", parent);
  o.setLayer(layers::kGround);
  o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4});
  auto& sr = o.addComponent<SpriteRenderer>();
  // Takes the plain white sprite straight from the renderer, so the Renderer service must exist
  // before this is called.
  sr.setSprite(Engine::current().service<Renderer>().sprites().white());
  sr.setSize(size);
  sr.sortingOrder = 1;
  o.addComponent<HangingCable>().sortingOrder = -21;
  o.addComponent<Ground>();
  return o;
}

void registerHazardTemplates(Templates& templates) {
  auto add = [&](const char* name, SceneObject& (*build)(Transform*)) {
    // The JSON settings are ignored: these templates take their values from the builders. The
    // lambda stores the function pointer by value, so it stays valid after this function returns.
    templates.add(name, nlohmann::json::object(),
                  [build](const nlohmann::json&, Transform* parent) -> SceneObject& { return build(parent); });
  };
  add(hazardtemplates::kArrow, buildArrow);
  add(hazardtemplates::kExplodingBlade, buildBlade);
  add(hazardtemplates::kMeteor, buildMeteor);
  // buildTnt() needs a size as well, so a lambda without captures, which converts to the plain
  // function pointer, fixes it at 1.4.
  add(hazardtemplates::kTnt, [](Transform* parent) -> SceneObject& { return buildTnt(parent, 1.4f); });
}

}  // namespace tumble
