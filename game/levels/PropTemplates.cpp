#include "game/levels/PropTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Layers.h"
#include "game/levels/ArrowTurret.h"
#include "game/levels/BladeTurret.h"
#include "game/levels/Bouncy.h"
#include "game/levels/Boxing.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/Saw.h"
#include "game/levels/Steam.h"

namespace tumble {

namespace {

constexpr int kOrder = 30;

SceneObject& part(const char* name, Transform& parent, Vec2 at, float angle = 0) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  if (angle != 0) o.transform().setLocalRotation(Quat::fromZ(angle));
  return o;
}

void picture(SceneObject& o, const char* sprite, Vec2 size, int order = kOrder) {
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.setSprite(sprite);
  sr.setSize(size);
  sr.sortingOrder = order;
}

void pictured(const char* sprite, Transform& parent, Vec2 at, Vec2 size, int order = kOrder) {
  picture(part(sprite, parent, at), sprite, size, order);
}

void kinematic(SceneObject& o) {
  BodyDef def;
  def.isKinematic = true;
  def.useGravity = false;
  o.addComponent<Rigidbody>(def);
}

/// A trigger volume on a child that ray casts pass through.
void volume(Transform& parent, Vec2 center, Vec2 size) {
  SceneObject& o = part("Volume", parent, center);
  o.setLayer(layers::kIgnoreRaycast);
  o.addComponent<BoxCollider>(Vec3{size.x, size.y, 4}).setTrigger(true);
}

/// Base, turning head and barrel of a turret; fills in the turret's aimer and barrel.
template <class Turret>
SceneObject& turret(const char* name, const char* barrelSprite, Transform* parent) {
  SceneObject& o = SceneObject::create(name, parent);
  o.setLayer(layers::kProps);
  kinematic(o);
  o.addComponent<BoxCollider>(Vec3{1.4f, 1.0f, 2}, Vec3{0, 0.5f, 0});
  pictured("prop_base", o.transform(), {0, 0.5f}, {1.4f, 1.0f}, kOrder + 1);
  SceneObject& aimer = part("Aimer", o.transform(), {0, 1.2f});
  pictured(barrelSprite, aimer.transform(), {0.45f, 0}, {1.3f, 0.42f});
  pictured("prop_saw_hub", aimer.transform(), {}, {0.6f, 0.6f}, kOrder + 2);
  SceneObject& barrel = part("Barrel", aimer.transform(), {1.45f, 0});
  volume(o.transform(), {0, 6}, {26, 14});
  Turret& t = o.addComponent<Turret>();
  t.aimer = &aimer;
  t.barrel = &barrel;
  return o;
}

SceneObject& arrowTurret(Transform* parent) {
  SceneObject& o = turret<ArrowTurret>("ArrowTurret", "prop_barrel", parent);
  o.getComponent<ArrowTurret>()->delayShoot = 0.12f;
  return o;
}

SceneObject& bladeTurret(Transform* parent) {
  SceneObject& o = turret<BladeTurret>("BladeTurret", "prop_barrel_blade", parent);
  auto* t = o.getComponent<BladeTurret>();
  t->delayShoot = 0.35f;
  t->arrowCount = 4;
  return o;
}

SceneObject& sawProp(Transform* parent) {
  SceneObject& o = SceneObject::create("SawProp", parent);
  o.addComponent<Prop>();
  pictured("prop_piston_rod", o.transform(), {0, 1.1f}, {0.4f, 2.2f}, kOrder - 1);
  pictured("prop_base", o.transform(), {0, 0.3f}, {1.6f, 0.6f}, kOrder + 3);
  SawDef def;
  def.radius = 1.6f;
  def.rotateSpeed = 600;
  def.torqueHit = 350;
  buildSaw(&o.transform(), def).transform().setLocalPosition({0, 2.4f, 0});
  return o;
}

SceneObject& pistonProp(Transform* parent) {
  SceneObject& o = SceneObject::create("PistonProp", parent);
  o.addComponent<Prop>();
  PistonDef def;
  def.amount = 3;
  def.random = true;
  def.width = 2.6f;
  buildPiston(&o.transform(), def).transform().setLocalPosition({0, 2.0f, 0});
  return o;
}

SceneObject& bumperProp(Transform* parent) {
  SceneObject& o = SceneObject::create("BumperProp", parent);
  o.addComponent<Prop>();
  pictured("prop_piston_rod", o.transform(), {0, 0.6f}, {0.5f, 1.2f}, kOrder - 1);
  BumperDef def;
  def.radius = 1.3f;
  def.force = 45;
  buildBumper(&o.transform(), def).transform().setLocalPosition({0, 1.8f, 0});
  return o;
}

SceneObject& ballProp(Transform* parent) {
  SceneObject& o = SceneObject::create("BouncingBall", parent);
  o.addComponent<Prop>();
  SceneObject& ball = part("Ball", o.transform(), {0, 1.4f});
  ball.setLayer(layers::kProps);
  BodyDef body;
  body.mass = 3;
  body.constraints = RigidbodyConstraints::FreezeToXYPlane;
  body.interpolation = Interpolation::Interpolate;
  ball.addComponent<Rigidbody>(body);
  ball.addComponent<SphereCollider>(0.9f);
  picture(ball, "prop_ball", {1.8f, 1.8f});
  pictured("prop_ball_stripe", ball.transform(), {}, {1.7f, 0.28f}, kOrder + 1);
  // Leaps about as high as it did under the old, weaker gravity: the impulse grows with its square root.
  ball.addComponent<Bouncy>().force = 37;
  return o;
}

SceneObject& steamProp(Transform* parent) {
  SteamDef def;
  def.windForce = 34;
  def.height = 11;
  def.width = 2.6f;
  return buildSteamVent(parent, def);
}

SceneObject& boxingProp(Transform* parent) {
  SceneObject& o = SceneObject::create("BoxingGlove", parent);
  o.setLayer(layers::kProps);
  kinematic(o);
  o.addComponent<BoxCollider>(Vec3{1.2f, 1.4f, 2}, Vec3{0, 0.7f, 0});
  pictured("prop_base", o.transform(), {0, 0.7f}, {1.2f, 1.4f}, kOrder + 2);
  SceneObject& glove = part("Glove", o.transform(), {0, 1.5f});
  pictured("prop_spring", glove.transform(), {0, -1.1f}, {0.35f, 2.2f}, kOrder - 1);
  pictured("prop_glove", glove.transform(), {0, 0.2f}, {1.3f, 1.2f}, kOrder + 1);
  pictured("prop_glove_thumb", glove.transform(), {-0.55f, 0.05f}, {0.5f, 0.28f}, kOrder + 2);
  volume(o.transform(), {0, 3.5f}, {5, 5});
  auto& b = o.addComponent<Boxing>();
  b.glove = &glove;
  b.gloveStart = {0, 1.5f, 0};
  b.gloveEnd = {0, 4.2f, 0};
  b.punchForce = 140;
  return o;
}

SceneObject& crateProp(Transform* parent) {
  SceneObject& o = SceneObject::create("ExplosiveCrates", parent);
  o.addComponent<Prop>();
  // The crates are children: a blast destroys a crate, never the prop, so the placer renews them.
  buildTnt(&o.transform(), 1.4f).transform().setLocalPosition({0, 0.7f, 0});
  buildTnt(&o.transform(), 1.0f).transform().setLocalPosition({0.1f, 1.92f, 0});
  return o;
}

SceneObject& meteorProp(Transform* parent) {
  SceneObject& o = SceneObject::create("MeteorCloud", parent);
  o.addComponent<Prop>();
  pictured("prop_strip_mark", o.transform(), {0, 0.4f}, {0.9f, 0.8f});
  MeteorShowerDef def;
  def.boundLeft = -7;
  def.boundRight = 7;
  def.numSpawn = 1;
  buildMeteorShower(&o.transform(), def).transform().setLocalPosition({0, 28, 0});
  return o;
}

using Build = SceneObject& (*)(Transform*);
constexpr Build kBuilds[] = {arrowTurret, bladeTurret, sawProp,    pistonProp, bumperProp,
                             ballProp,    steamProp,   boxingProp, crateProp,  meteorProp};

std::string propTemplateName(size_t index) { return "prop" + std::to_string(index); }

}  // namespace

void registerPropTemplates(Engine& engine, const std::filesystem::path& /*contentDir*/) {
  Templates& templates = engine.templates();
  registerHazardTemplates(templates);
  for (size_t i = 0; i < std::size(kBuilds); ++i) {
    Build build = kBuilds[i];
    templates.add(propTemplateName(i), nlohmann::json::object(),
                  [build](const nlohmann::json&, Transform* parent) -> SceneObject& { return build(parent); });
  }
}

std::vector<std::string> propTemplateNames(const std::filesystem::path& /*contentDir*/) {
  std::vector<std::string> names;
  for (size_t i = 0; i < std::size(kBuilds); ++i) names.push_back(propTemplateName(i));
  return names;
}

}  // namespace tumble
