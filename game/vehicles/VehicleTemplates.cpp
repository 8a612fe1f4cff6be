/*
 * Reads vehicle definitions from a folder and registers a builder for each, which makes a fresh
 * object tree whenever the template is instantiated. registerVehicleTemplates parses and logs
 * first, then stores the builders; each one calls buildVehicle. That walks the parts in order,
 * giving each its pose, pictures, body, collider and joint, and afterwards adds the behaviour
 * component, engine sound and missile pieces. Parents must precede their children in the part
 * list, since a child looks up its parent among the parts already made. Sprites are shared between
 * vehicles through the renderer's library, keyed by a name built from the geometry.
 */
#include "game/vehicles/VehicleTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipSet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Layers.h"
#include "game/core/PartSounds.h"
#include "game/data/ContentReader.h"
#include "game/levels/Explosive.h"
#include "game/vehicles/BallBounce.h"
#include "game/vehicles/BouncyBall.h"
#include "game/vehicles/Canon.h"
#include "game/vehicles/FireworkMissile.h"
#include "game/vehicles/UFO.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehiclePart.h"

namespace tumble {

namespace {

constexpr float kPixelsPerUnit = 64;
// Thickness along z of the box and polygon colliders; the play itself is in the XY plane.
constexpr float kDepth = 1.0f;
constexpr float kOutlinePixels = 3;
const Color kOutline = Color::fromHex("#2b2b2b");
constexpr const char* kVehicleHitClip = "HitThud2";
constexpr const char* kCrashClip = "Crash";

// World units to whole pixels, at least 2 so that a thin shape still has a picture: 0.5 gives 32,
// while 0.01 rounds to 1 and becomes 2.
int px(float units) { return std::max(2, static_cast<int>(std::lround(units * kPixelsPerUnit))); }

/// The sprite of a shape, drawn white (the renderer tints it) with or without the dark outline;
/// shapes of the same geometry share one sprite. Returns the sprite's name and where its centre
/// sits in the shape's own frame.
std::pair<std::string, Vec2> shapeSprite(const VehicleShape& s, bool outline) {
  // The name doubles as the cache key, so whatever changes the picture has to go into it. Colour
  // stays out because the renderer tints the white sprite. An outlined 2 × 1 box is
  // "vehicle/box/128x64", and its flat twin adds "/flat".
  ShapeDef d;
  Vec2 centre;
  std::ostringstream name;
  name << "vehicle/";
  switch (s.kind) {
    case VehicleShapeKind::Box: d.kind = ShapeKind::Rectangle; name << "box"; break;
    case VehicleShapeKind::RoundedBox:
      d.kind = ShapeKind::RoundedRectangle;
      d.radius = s.corner * kPixelsPerUnit;
      name << "rbox" << px(s.corner);
      break;
    case VehicleShapeKind::Circle: d.kind = ShapeKind::Circle; name << "circle"; break;
    case VehicleShapeKind::Capsule: d.kind = ShapeKind::Capsule; name << "capsule"; break;
    case VehicleShapeKind::Polygon: d.kind = ShapeKind::Polygon; name << "poly"; break;
  }
  Vec2 ext = s.extent();
  d.width = px(ext.x);
  d.height = px(ext.y);
  name << "/" << d.width << "x" << d.height;
  // Polygon points may lie anywhere around the shape's origin, but the picture spans just their
  // bounding box. They are shifted so that the lowest corner is at 0,0, and the box's centre is
  // returned so the caller can put the picture back in place. Points (0,0), (2,0), (0,1) give the
  // centre (1, 0.5). The other kinds keep a centre of zero.
  if (s.kind == VehicleShapeKind::Polygon && !s.points.empty()) {
    Vec2 lo = s.points[0], hi = s.points[0];
    for (Vec2 p : s.points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    centre = (lo + hi) * 0.5f;
    for (Vec2 p : s.points) {
      Vec2 q = (p - lo) * kPixelsPerUnit;
      d.points.push_back(q);
      // The key holds whole pixels, so polygons whose points round to the same pixels share the
      // sprite defined first.
      name << "/" << std::lround(q.x) << "," << std::lround(q.y);
    }
  }
  d.fill = Color::white();
  if (outline) {
    d.outlineWidth = kOutlinePixels;
    d.outlineColor = kOutline;
  } else {
    name << "/flat";
  }
  std::string n = name.str();
  SpriteLibrary& sprites = Engine::current().service<Renderer>().sprites();
  // Defined once per name; later parts and later vehicles of the same geometry reuse it.
  if (!sprites.has(n)) {
    SpriteOptions o;
    o.pixelsPerUnit = kPixelsPerUnit;
    sprites.define(n, d, o);
  }
  return {n, centre};
}

SceneObject& spriteObject(const char* objectName, const VehicleShape& shape, Vec2 at, float angle, Color color,
                          int order, bool outline, Transform& parent) {
  auto [sprite, centre] = shapeSprite(shape, outline);
  SceneObject& o = SceneObject::create(objectName, &parent);
  Quat r = Quat::fromZ(angle);
  // The centre offset turns with the shape, otherwise a rotated polygon would drift from its
  // place. With `at` (1,0), a quarter turn and centre (1,0.5), the offset becomes (-0.5,1) and the
  // sprite sits at (0.5,1).
  o.transform().setLocalPosition(Vec3(at) + r * Vec3(centre));
  o.transform().setLocalRotation(r);
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.setSprite(sprite);
  // The exact extent, not the pixel size, which was rounded and held to at least 2.
  sr.setSize(shape.extent());
  sr.color = color;
  sr.sortingOrder = order;
  return o;
}

// The collider is made in the part's own frame with no offset, so polygon points go in as they
// are, unlike the sprite's. A rounded box collides with square corners.
Collider& addCollider(SceneObject& o, const VehicleShape& s) {
  switch (s.kind) {
    case VehicleShapeKind::Box:
    case VehicleShapeKind::RoundedBox: return o.addComponent<BoxCollider>(Vec3{s.size.x, s.size.y, kDepth});
    case VehicleShapeKind::Circle: return o.addComponent<SphereCollider>(s.radius);
    case VehicleShapeKind::Capsule: {
      // The longer side gives the length and the axis, 0 for x and 1 for y: size 3 × 1 becomes
      // radius 0.5, length 3, axis 0. A square one counts as upright.
      bool across = s.size.x > s.size.y;
      float radius = std::min(s.size.x, s.size.y) * 0.5f;
      return o.addComponent<CapsuleCollider>(radius, std::max(s.size.x, s.size.y), across ? 0 : 1);
    }
    case VehicleShapeKind::Polygon: break;
  }
  return o.addComponent<PolygonCollider>(s.points, kDepth);
}

std::shared_ptr<AudioClip> clip(const std::string& name) {
  // An empty name means no sound is wanted and passes without a log line; an unknown name is
  // logged. Both give null, so callers must accept a source without a clip.
  if (name.empty()) return nullptr;
  auto c = Engine::current().resources().get<AudioClip>(name, true);
  if (!c) logLine("vehicle sound \"" + name + "\" is not among the sounds; it stays silent");
  return c;
}

void registerPartAudio(Engine& engine) {
  // The clips are looked up when the object is instantiated, not when the template is registered.
  engine.templates().add(kVehiclePartAudio, nlohmann::json::object(),
                         [](const nlohmann::json&, Transform* parent) -> SceneObject& {
                           SceneObject& root = SceneObject::create("PartAudio", parent);
                           // Takes in turn, a little retuned, heard from where the part is.
                           SceneObject& hit = SceneObject::create("Hit", &root.transform());
                           AudioSource& hitSource = hit.addComponent<AudioSource>();
                           hitSource.setClip(clip(kVehicleHitClip));
                           if (hitSource.clip())
                             hitSource.setClipSet(AudioClipSet::find(Engine::current().resources(), kVehicleHitClip));
                           hitSource.setPitchSpread(0.1f);
                           hitSource.setPositional(true);
                           SceneObject& crash = SceneObject::create("Crash", &root.transform());
                           AudioSource& crashSource = crash.addComponent<AudioSource>();
                           crashSource.setClip(clip(kCrashClip));
                           crashSource.setPitchSpread(0.1f);
                           crashSource.setPositional(true);
                           PartSounds& sounds = root.addComponent<PartSounds>();
                           // These pointers are how VehiclePart::setAudioComponent finds the two
                           // sources, so PartSounds has to sit on the root.
                           sounds.hit = &hitSource;
                           sounds.breaking = &crashSource;
                           return root;
                         });
}

// Adds the one behaviour component that fits the kind and fills in just the launcher values that
// kind uses. The plain kind leaves the switch and gets a base Vehicle. The settings common to all
// kinds are set by buildVehicle through the returned reference.
Vehicle& addVehicle(SceneObject& root, const VehicleDef& def) {
  const LauncherDef& l = def.launcher;
  switch (def.kind) {
    case VehicleKind::Canon: {
      auto& c = root.addComponent<Canon>();
      c.shootForce = l.shootForce;
      SceneObject& shot = SceneObject::create("ShootAudio", &root.transform());
      auto& src = shot.addComponent<AudioSource>();
      src.setClip(clip(l.shootClip));
      src.setPitchSpread(0.05f);
      src.setPositional(true);
      c.shootAudio = &src;
      return c;
    }
    case VehicleKind::BouncyBall: {
      auto& b = root.addComponent<BouncyBall>();
      b.itemNameZH = def.nameZH;
      b.bounceForce = l.bounceForce;
      return b;
    }
    case VehicleKind::UFO: {
      auto& u = root.addComponent<UFO>();
      u.flyForce = l.flyForce;
      u.flyTime = l.flyTime;
      return u;
    }
    case VehicleKind::FireworkMissile: {
      auto& m = root.addComponent<FireworkMissile>();
      m.launchDuration = l.launchDuration;
      m.launchForce = l.launchForce;
      return m;
    }
    case VehicleKind::Vehicle: break;
  }
  return root.addComponent<Vehicle>();
}

}  // namespace

SceneObject& buildVehicle(const VehicleDef& def, Transform* parent) {
  SceneObject& root = SceneObject::create("Vehicle", parent);
  std::map<std::string, SceneObject*> made;
  for (const VehiclePartDef& p : def.parts) {
    // Throws when the named parent has not been made yet, so the order of the parts matters. An
    // empty parent hangs the part directly under the root.
    SceneObject* up = p.parent.empty() ? nullptr : made.at(p.parent);
    SceneObject& o = SceneObject::create(p.name, up ? &up->transform() : &root.transform());
    o.setLayer(layers::kVehicle);
    if (p.customItem) o.setTag(kCustomItemTag);
    // Placed in the vehicle's frame whatever the parent's turn.
    o.transform().setPosition(root.transform().transformPoint(Vec3(p.position)));
    o.transform().setRotation(root.transform().rotation() * Quat::fromZ(p.angle));
    made[p.name] = &o;

    // Children in a fixed order: the part's picture first, then its decorations.
    if (p.drawn) spriteObject("Sprite", p.shape, {}, 0, p.color, p.order, true, o.transform());
    for (const VehicleDecoration& d : p.decorations)
      spriteObject("Decoration", d.shape, d.at, d.angle, d.color, d.order, d.outline, o.transform());

    BodyDef bd;
    bd.mass = p.mass;
    bd.drag = def.linearDrag;
    bd.angularDrag = def.angularDrag;
    // Each body starts kinematic, so the assembled vehicle does not fall or pull at its joints
    // while it is being built.
    bd.isKinematic = true;
    bd.constraints = RigidbodyConstraints::FreezeToXYPlane;
    bd.maxAngularVelocity = kVehiclePartMaxAngularVelocity;
    bd.interpolation = Interpolation::Interpolate;
    o.addComponent<Rigidbody>(bd);
    Collider& collider = addCollider(o, p.shape);
    if (p.friction) collider.setFriction(*p.friction);
    if (p.bounciness) o.addComponent<BallBounce>().bounciness = *p.bounciness;

    // A part directly under the root has nothing to be jointed to, and a custom item stays
    // unjointed even when it names a parent.
    if (up && p.joint != VehicleJointKind::None && !p.customItem) {
      // The anchor goes from the vehicle's frame to the world and then into the part's frame, so
      // the part's pose must be set before this. An unturned part at (2,1) with anchor (2.5,1)
      // gets (0.5,0); without an anchor the joint holds at the part's own origin.
      Vec3 anchor = o.transform().inverseTransformPoint(root.transform().transformPoint(Vec3(p.anchor.value_or(p.position))));
      if (p.joint == VehicleJointKind::Hinge) {
        HingeDef hd;
        // The parent's body exists already, because its pass through this loop is finished.
        hd.connectedBody = up->getComponent<Rigidbody>();
        hd.anchor = anchor;
        // The hinge turns about z, the one rotation that keeps a part in the XY plane.
        hd.axis = {0, 0, 1};
        hd.breakForce = def.breakForce;
        hd.breakTorque = def.breakTorque;
        if (p.limits) {
          hd.useLimits = true;
          hd.limits = {p.limits->x, p.limits->y};
        }
        o.addComponent<HingeJoint>(hd);
      } else {
        JointDef jd;
        jd.connectedBody = up->getComponent<Rigidbody>();
        jd.anchor = anchor;
        jd.breakForce = def.breakForce;
        jd.breakTorque = def.breakTorque;
        o.addComponent<FixedJoint>(jd);
      }
    }
  }

  Vehicle& v = addVehicle(root, def);
  v.id = def.id;
  v.price = def.price;
  v.itemName = def.name;
  v.itemNameZH = def.nameZH;
  v.templateName = def.templateName;
  v.prefix = def.prefix;
  v.holdMultiple = def.holdMultiple;
  v.breakForce = def.breakForce;
  v.breakTorque = def.breakTorque;
  v.targetVelocity = def.targetVelocity;
  v.force = def.force;
  v.vehicleAudioTemplate = kVehiclePartAudio;

  // The first listed part carries the engine source and the missile's push points, so reordering
  // the parts moves them.
  SceneObject* first = def.parts.empty() ? nullptr : made.at(def.parts.front().name);
  if (first && !def.engineClip.empty()) {
    auto& engineSource = first->addComponent<AudioSource>();
    engineSource.setLoop(true);
    engineSource.setVolume(def.engineVolume);
    engineSource.setPositional(true);
    // The looping source gets no clip here; the clip is handed to the vehicle instead.
    v.vehicleEngine = clip(def.engineClip);
  }
  // The push points are placed in the vehicle's frame but are children of the first part, so they
  // follow it as it moves and turns.
  if (auto* m = dynamic_cast<FireworkMissile*>(&v); m && first) {
    SceneObject& start = SceneObject::create("StartPush", &first->transform());
    start.transform().setPosition(root.transform().transformPoint(Vec3(def.launcher.startpush)));
    SceneObject& end = SceneObject::create("EndPush", &first->transform());
    end.transform().setPosition(root.transform().transformPoint(Vec3(def.launcher.endpush)));
    m->startpush = &start;
    m->endpush = &end;
    // Unlike a parent name, a warhead name that matches no part is tolerated: the missile is then
    // built without an explosive.
    if (auto it = made.find(def.launcher.warheadPart); it != made.end()) {
      auto& e = it->second->addComponent<Explosive>();
      e.blastDef = def.launcher.blastDef;
      m->explo = &e;
    }
  }
  return root;
}

std::vector<VehicleDef> readVehicleFolder(const std::filesystem::path& folder, ContentProblems& problems) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    problems.push_back({folder.filename().string(), "/", "the vehicle folder cannot be read: " + ec.message()});
    return {};
  }
  // Directory order is unspecified, so sorting keeps the result and the order of the problems the
  // same on every machine. The order is by text: "vehicle10.json" comes before "vehicle2.json".
  std::sort(files.begin(), files.end());
  std::vector<VehicleDef> defs;
  for (const auto& f : files) {
    std::string name = contentFileName(f);
    ContentReader reader(name, problems);
    auto j = reader.readFile(f);
    // A file that cannot be read or parsed is skipped, and the rest still load.
    if (!j) continue;
    if (auto def = parseVehicle(*j, name, problems)) defs.push_back(std::move(*def));
  }
  return defs;
}

int registerVehicleTemplates(Engine& engine, const std::filesystem::path& contentDir) {
  ContentProblems problems;
  std::vector<VehicleDef> defs = readVehicleFolder(contentDir / "vehicles", problems);
  logProblems(problems);
  registerPartAudio(engine);
  for (const VehicleDef& def : defs) {
    nlohmann::json summary = {{"id", def.id}, {"name", def.name}, {"nameZH", def.nameZH}, {"price", def.price},
                              {"prefix", def.prefix}};
    // The definition is captured by value because `defs` is gone once this function returns, while
    // the builder runs later, at each instantiation.
    engine.templates().add(def.templateName, summary, [def](const nlohmann::json&, Transform* parent) -> SceneObject& {
      return buildVehicle(def, parent);
    });
  }
  return static_cast<int>(defs.size());
}

}  // namespace tumble
