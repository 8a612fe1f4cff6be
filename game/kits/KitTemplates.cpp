/*
 * Reads the kit definitions once, at registration, and builds a fresh object tree from a stored
 * one each time its template is instantiated. buildKit makes the root with its body and collider,
 * addKit adds the behaviour for the kind together with its trail or fan, and then the values and
 * looks shared by the kinds are put on. Riding effects are templates themselves, looked up by name
 * while a kit is being built, so they have to be registered by then rather than when the kit files
 * are read.
 */
#include "game/kits/KitTemplates.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/data/ContentFolder.h"
#include "game/kits/Bomb.h"
#include "game/kits/KitDefinition.h"
#include "game/kits/Missile.h"
#include "game/kits/PinWheel.h"
#include "game/kits/Spinner.h"

namespace tumble {

namespace {

// Definitions give the box only a width and a height; this is its thickness along z.
constexpr float kColliderDepth = 1;

// Offsets and angles are local, so the choice of parent decides what moves the pictures: the kit's
// root carries them along, the rotor also spins them.
void addSprites(const std::vector<KitSprite>& sprites, Transform& parent) {
  for (const KitSprite& s : sprites) {
    SceneObject& o = SceneObject::create("Sprite", &parent);
    o.transform().setLocalPosition(s.offset);
    o.transform().setLocalEulerAngles({0, 0, s.angle});
    auto& sr = o.addComponent<SpriteRenderer>();
    sr.setSprite(s.sprite);
    sr.setSize(s.size);
    sr.color = s.color;
    sr.sortingOrder = s.order;
  }
}

void addEffects(const std::vector<KitEffect>& effects, Transform& parent) {
  for (const KitEffect& e : effects) {
    SceneObject* o = Engine::current().templates().instantiateLocal(e.effect, &parent);
    if (!o) continue;  // logged by the template store
    o->transform().setLocalPosition(e.offset);
    o->transform().setLocalEulerAngles({0, 0, e.angle});
  }
}

// Sets only what belongs to one kind; buildKit fills in the fields common to them afterwards,
// through the returned reference.
Kit& addKit(const KitDefinition& d, SceneObject& root) {
  switch (d.kind) {
    case KitKind::Missile: {
      auto& m = root.addComponent<Missile>();
      m.launchDuration = d.launchDuration;
      m.launchForce = d.launchForce;
      m.blastDef = d.blastDef;
      SceneObject& trail = SceneObject::create("Trail", &root.transform());
      trail.transform().setLocalPosition(d.trail.offset);
      auto& tr = trail.addComponent<TrailRenderer>();
      tr.time = d.trail.time;
      tr.startWidth = d.trail.startWidth;
      tr.endWidth = d.trail.endWidth;
      tr.startColor = d.trail.startColor;
      tr.endColor = d.trail.endColor;
      tr.sortingOrder = d.trail.order;
      addEffects(d.trailEffects, trail.transform());
      // Hidden until Missile::coroLaunch activates it. The trail effects are its children, so they
      // appear along with it.
      trail.setActive(false);
      m.trailRenderer = &tr;
      return m;
    }
    case KitKind::PinWheel: {
      auto& p = root.addComponent<PinWheel>();
      p.launchDuration = d.launchDuration;
      p.launchForce = d.launchForce;
      SceneObject& fan = SceneObject::create("Fan", &root.transform());
      fan.transform().setLocalPosition(d.fanOffset);
      // The spin sits on a child of the fan, so the fan pictures turn while the fan effects,
      // attached to the fan itself, keep their angle.
      SceneObject& rotor = SceneObject::create("Rotor", &fan.transform());
      rotor.addComponent<Spinner>().degreesPerSecond = d.fanSpin;
      addSprites(d.fanSprites, rotor.transform());
      addEffects(d.fanEffects, fan.transform());
      fan.setActive(false);
      p.fan = &fan;
      return p;
    }
    case KitKind::Bomb: {
      auto& b = root.addComponent<Bomb>();
      b.blastDef = d.blastDef;
      b.explosionClip = Engine::current().resources().get<AudioClip>(d.explosionClip, true);
      if (!b.explosionClip) logLine("the bomb's sound '" + d.explosionClip + "' is not loaded; it will be silent");
      return b;
    }
  }
  // Reached only when the kind holds none of the enumerators.
  return root.addComponent<Kit>();
}

}  // namespace

SceneObject& buildKit(const KitDefinition& d, Transform* parent) {
  SceneObject& root = SceneObject::create("Kit", parent);
  BodyDef body;
  body.mass = d.mass;
  body.isKinematic = true;
  body.constraints = RigidbodyConstraints::FreezeToXYPlane;
  body.interpolation = Interpolation::Interpolate;
  root.addComponent<Rigidbody>(body);
  // A positive radius wins over the box size: 0.4 gives a sphere even with colliderSize set, while
  // 0 with the default size gives a box of 0.5 by 0.5 by 1.
  if (d.colliderRadius > 0)
    root.addComponent<SphereCollider>(d.colliderRadius);
  else
    root.addComponent<BoxCollider>(Vec3{d.colliderSize.x, d.colliderSize.y, kColliderDepth});
  Kit& kit = addKit(d, root);
  kit.useCount = d.useCount;
  kit.partToAttach = d.partToAttach;
  kit.localAttachPosition = d.localAttachPosition;
  addSprites(d.sprites, root.transform());
  addEffects(d.effects, root.transform());
  return root;
}

int registerKitTemplates(Engine& engine, const std::filesystem::path& contentDir) {
  return readContentFolder(contentDir / "kits", "kits", readKitFile, [&](const std::string& name, KitDefinition d) {
    // The lambda takes over the definition, since `d` ends with this callback while the template
    // is used later.
    engine.templates().add(name, nlohmann::json::object(),
                           [d = std::move(d)](const nlohmann::json&, Transform* parent) -> SceneObject& {
                             return buildKit(d, parent);
                           });
  });
}

}  // namespace tumble
