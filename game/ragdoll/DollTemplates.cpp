/*
 * Turns the doll content into engine templates and builds a doll's object tree when one of them is
 * instantiated. Registration reads the skeleton and doll list first and adds nothing unless both
 * parse; it then adds the shared sound and blood templates and one template per doll. Each doll
 * template holds a share of one skeleton and one pose library plus its own copy of the doll's
 * definition, and hands them to `buildDoll`. That function walks the skeleton's parts in order,
 * parents before children, then adds grips, push points, sounds and the face, and last copies the
 * doll's figures onto the `Doll` component. The content check reads the same files but creates no
 * objects.
 */
#include "game/ragdoll/DollTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipSet.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/PartSounds.h"
#include "game/data/ContentReader.h"
#include "game/data/LangKeys.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollDefinition.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/FaceTexture.h"
#include "game/ragdoll/PoseLibrary.h"

namespace tumble {

namespace {

// These three names tie two places together: `registerSharedTemplates` adds the templates under
// them, and `buildDoll` gives the same names to the doll, which refers to its effects by name.
constexpr const char* kPartAudio = "DollPartAudio";
constexpr const char* kBlood = "DollBlood";
constexpr const char* kBloodTear = "DollBloodTear";
// The doll's four sounds, synthesised into the build with the game's others (a doll without them,
// as in a test world without the build's sounds, is silent).
constexpr const char* kHitClip = "HitThud1";
constexpr const char* kBoneBreakClip = "BoneCrack";
constexpr const char* kOuchClip = "Ouch";
constexpr const char* kScreamClip = "Scream";
// Sorting: a part's own order comes from the doll (0 left, 5 middle, 10 right); decorations and
// bones draw just above their part.
constexpr int kMarkerOrder = 40;

// Offset and angle are local to `parent`, so the picture follows its part. The object is returned
// so that callers can hide it, move it or hang more on it.
SceneObject& spriteObject(const std::string& name, const PartSprite& s, Transform& parent, int order) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition(Vec3(s.offset));
  o.transform().setLocalEulerAngles({0, 0, s.angle});
  auto& sr = o.addComponent<SpriteRenderer>();
  sr.setSprite(s.sprite);
  sr.setSize(s.size);
  sr.color = s.color;
  sr.sortingOrder = order;
  return o;
}

void addCollider(SceneObject& o, const PartDef& p, float depth) {
  switch (p.shape) {
    case PartShapeKind::Box: o.addComponent<BoxCollider>(Vec3{p.size.x, p.size.y, depth}); break;
    case PartShapeKind::Sphere: o.addComponent<SphereCollider>(p.radius); break;
    case PartShapeKind::Capsule: o.addComponent<CapsuleCollider>(p.size.x * 0.5f, p.size.y, 1); break;
  }
}

// One burst at time zero; with the rate at zero, `count` is the whole number of drops. Speeds run
// from 40% of `speed` up to all of it, so 6 gives 2.4 to 6, and a drop shrinks to 40% of its size
// while its colour fades out. The caller may still adjust the returned system's settings.
ParticleSystem& bloodBurst(SceneObject& o, int count, float speed, float size) {
  auto& ps = o.addComponent<ParticleSystem>();
  ParticleSettings& s = ps.settings;
  s.loop = false;
  s.duration = 0.1f;
  s.rate = 0;
  s.bursts = {{0, count}};
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.8f;
  s.speedMin = speed * 0.4f;
  s.speedMax = speed;
  s.direction = 90;
  s.spread = 160;
  s.startSize = size;
  s.endSize = size * 0.4f;
  s.startColor = Color(0.62f, 0.03f, 0.05f, 1);
  s.endColor = Color(0.45f, 0.0f, 0.02f, 0);
  s.gravity = 18;
  ps.sortingOrder = 30;
  return ps;
}

void registerSharedTemplates(Engine& engine) {
  Templates& t = engine.templates();
  Resources& res = engine.resources();
  // The builder keeps a reference to the resources, so they must outlive the template store. The
  // clip sets are looked up at each instantiation, not at registration, so clips added in between
  // are found.
  t.add(kPartAudio, nlohmann::json::object(), [&res](const nlohmann::json&, Transform* parent) -> SceneObject& {
    SceneObject& root = SceneObject::create("PartAudio", parent);
    // Every hit and crack plays the next take of its sound, a little retuned, from where the part is.
    SceneObject& hit = SceneObject::create("Hit", &root.transform());
    AudioSource& hitSource = hit.addComponent<AudioSource>();
    hitSource.setClipSet(AudioClipSet::find(res, kHitClip));
    hitSource.setPitchSpread(0.1f);
    hitSource.setPositional(true);
    SceneObject& bone = SceneObject::create("BoneBreak", &root.transform());
    AudioSource& boneSource = bone.addComponent<AudioSource>();
    boneSource.setClipSet(AudioClipSet::find(res, kBoneBreakClip));
    boneSource.setPitchSpread(0.08f);
    boneSource.setPositional(true);
    boneSource.setPriority(1);  // a crack is heard before the thuds it comes with
    PartSounds& sounds = root.addComponent<PartSounds>();
    sounds.hit = &hitSource;
    sounds.breaking = &boneSource;
    return root;
  });
  t.add(kBlood, nlohmann::json::object(), [](const nlohmann::json&, Transform* parent) -> SceneObject& {
    SceneObject& o = SceneObject::create(kBlood, parent);
    bloodBurst(o, 12, 6, 0.18f);
    return o;
  });
  // One spurt of the stream a torn limb leaves: a few drops thrown along the part's own up axis.
  t.add(kBloodTear, nlohmann::json::object(), [](const nlohmann::json&, Transform* parent) -> SceneObject& {
    SceneObject& o = SceneObject::create(kBloodTear, parent);
    // The shared burst throws its drops widely; the spread is narrowed afterwards from 160 to 35
    // to make a stream of it.
    ParticleSystem& ps = bloodBurst(o, 3, 7, 0.14f);
    ps.settings.spread = 35;
    return o;
  });
}

}  // namespace

// The skeleton must list each parent before its children and must hold every part that a grip
// names: the lookups with `at` throw `std::out_of_range` otherwise.
SceneObject& buildDoll(const SkeletonDef& sk, const DollDef& def, std::shared_ptr<const PoseLibrary> poses,
                       Transform* parent) {
  Resources& res = Engine::current().resources();
  SceneObject& root = SceneObject::create("Doll", parent);
  auto& doll = root.addComponent<Doll>();
  auto& anima = root.addComponent<DollAnima>();
  anima.library = std::move(poses);

  std::map<std::string, SceneObject*> made;
  SceneObject* faceHolder = nullptr;
  for (const PartDef& p : sk.parts) {
    // A part with no parent, or with one the skeleton doesn't know, hangs directly on the doll's
    // root and counts as a root part, without a hinge.
    const PartDef* up = p.parent.empty() ? nullptr : sk.part(p.parent);
    Transform& under = up ? made.at(p.parent)->transform() : root.transform();
    SceneObject& o = SceneObject::create(p.name, &under);
    o.setLayer(sk.layer);
    // Content positions are all in the doll's own frame, while the tree needs them relative to the
    // parent. A parent at (0, 1) and a part at (0.3, 1.4) give a local position of (0.3, 0.4).
    // Plain subtraction is enough because the parts are created unrotated.
    o.transform().setLocalPosition(Vec3(p.position - (up ? up->position : Vec2{})));
    made[p.name] = &o;

    // The part's picture, the bone, where blood leaves (found by its name), then the pictures that
    // keep their own look.
    spriteObject("Sprite", p.body, o.transform(), 5);
    SceneObject& bone = spriteObject("bone", p.bone, o.transform(), 25);
    // Order 25 puts the bone above the body picture at 5, but it stays hidden until it is switched
    // on.
    bone.setActive(false);
    SceneObject& blood = SceneObject::create(DollPart::kBloodPoint, &o.transform());
    blood.transform().setLocalPosition(Vec3(p.bloodPoint));
    for (const PartSprite& d : p.decorations) {
      SceneObject& deco = spriteObject("rrr", d, o.transform(), 12 + d.sortingOffset);
      // Only the head's first decoration carries the custom face. A head without decorations gets
      // no face object, and the doll's face pointers are then left unset.
      if (p.name == "Head" && !faceHolder) faceHolder = &deco;
    }

    BodyDef bd;
    bd.mass = p.mass;
    bd.drag = sk.drag;
    bd.angularDrag = sk.angularDrag;
    // Kinematic from the start, so that the pose places the part and the simulation doesn't pull
    // it away before the launch.
    bd.isKinematic = true;
    bd.maxAngularVelocity = sk.maxAngularVelocity;
    bd.interpolation = Interpolation::Interpolate;
    auto& body = o.addComponent<Rigidbody>(bd);
    addCollider(o, p, sk.depth);
    if (up) {
      HingeDef hd;
      // The parent's body already exists, since the parent went through this loop earlier.
      hd.connectedBody = made.at(p.parent)->getComponent<Rigidbody>();
      // The joint's point moves from the doll's frame into the part's own: an anchor at (0.1, 1.2)
      // on a part at (0.3, 1.4) becomes (-0.2, -0.2).
      hd.anchor = Vec3(p.anchor - p.position);
      hd.axis = {0, 0, 1};
      hd.useLimits = false;  // set at the launch, against the pose the hinge takes hold in
      hd.limits = {p.limitMin, p.limitMax};
      auto& hinge = o.addComponent<HingeJoint>(hd);
      // Off until the launch: the posed parts are kinematic, and a hinge counts its angles from the
      // pose it takes hold in.
      hinge.setEnabled(false);
    }
    (void)body;

    // The pose code gets the same joint seen from both sides. With the parent at (0, 1), the part
    // at (0.3, 1.4) and the anchor at (0.1, 1.2), it is (0.1, 0.2) in the parent and (-0.2, -0.2)
    // in the part. A root part has no joint, so its own position stands in and its self anchor is
    // zero.
    PosedPart pp;
    pp.name = p.name;
    pp.object = &o;
    pp.root = up == nullptr;
    pp.anchorInParent = up ? p.anchor - up->position : p.position;
    pp.anchorInSelf = up ? p.anchor - p.position : Vec2{};
    anima.posedParts.push_back(pp);
  }

  // Grip positions are also given in the doll's frame and are made relative to the part they sit
  // on, so a grip moves with that part.
  for (const HolderDef& h : sk.holders) {
    SceneObject* part = made.at(h.part);
    SceneObject& holder = SceneObject::create("Holder", &part->transform());
    holder.transform().setLocalPosition(Vec3(h.position - sk.part(h.part)->position));
    doll.Holders.emplace_back(&holder);
  }

  PartSprite marker;
  marker.sprite = sk.pushMarkerSprite;
  marker.size = sk.pushMarkerSize;
  Vec2 d = sk.pushEnd - sk.pushStart;
  // The marker is turned along the line from start to end: a push from (0, 0) to (2, 2) gives 45
  // degrees. Only the start point has a picture; the end is a bare position.
  marker.angle = std::atan2(d.y, d.x) * kRad2Deg;
  SceneObject& pushStart = spriteObject("PushStart", marker, root.transform(), kMarkerOrder);
  pushStart.transform().setLocalPosition(Vec3(sk.pushStart));
  SceneObject& pushEnd = SceneObject::create("PushEnd", &root.transform());
  pushEnd.transform().setLocalPosition(Vec3(sk.pushEnd));
  doll.pushStart = &pushStart;
  doll.pushEnd = &pushEnd;

  // Both sources are created without a clip; the doll receives the clips and their takes
  // separately below.
  SceneObject& screamObj = SceneObject::create("Scream", &root.transform());
  doll.scream = &screamObj.addComponent<AudioSource>();
  SceneObject& ouchObj = SceneObject::create("Ouch", &root.transform());
  doll.ouch = &ouchObj.addComponent<AudioSource>();

  if (faceHolder) {
    // Hung on the head's first decoration, yet centred on the head and turning with it.
    SceneObject& face = SceneObject::create("CustomFace", &faceHolder->transform());
    Transform& holder = faceHolder->transform();
    face.transform().setLocalEulerAngles({0, 0, -holder.localEulerAngles().z});
    // The holder's offset and turn are undone here: the negated offset is rotated back by the
    // holder's angle. For a holder at (1, 0) turned by 90 degrees the face sits at (0, 1) locally,
    // which the holder's turn carries to (-1, 0), and its offset then brings that to the head's
    // centre.
    face.transform().setLocalPosition(Quat::euler(0, 0, -holder.localEulerAngles().z) * -holder.localPosition());
    auto& sr = face.addComponent<SpriteRenderer>();
    const PartDef* head = sk.part("Head");
    // The shorter side counts, so the square face fits a head that isn't square: 1.0 by 1.2 gives
    // a side of 0.9.
    float side = head ? std::min(head->body.size.x, head->body.size.y) * FaceShape::kShareOfHead : 0.5f;
    sr.setSize(Vec2{side, side});
    // Above the head's picture at 5 and below the bone at 25. A decoration starts at 12, so one
    // with a sorting offset above 8 covers the face.
    sr.sortingOrder = 20;
    face.setActive(false);
    doll.dollCustomFace = &face;
    doll.dollFace = &sr;
  }

  doll.id = def.id;
  doll.price = def.price;
  doll.itemName = def.name;
  doll.itemNameZH = def.nameZH;
  doll.templateName = def.templateName;
  doll.mainColor = def.mainColor;
  doll.alterColor = def.alterColor;
  doll.tuning = def.tuning;
  doll.groundLayer = sk.groundLayer;
  // Only multipliers other than 1 are stored, so a part missing from the map is one with a plain
  // multiplier.
  for (const PartDef& p : sk.parts)
    if (p.damageMultiplier != 1) doll.partDamageMultipliers[p.name] = p.damageMultiplier;
  doll.reflexes = sk.reflexes;
  doll.bloodTemplate = kBlood;
  doll.bloodTearTemplate = kBloodTear;
  doll.dollAudioTemplate = kPartAudio;
  // The lookups pass `true` because a clip may be missing.
  doll.ouchClip = res.get<AudioClip>(kOuchClip, true);
  doll.screamClip = res.get<AudioClip>(kScreamClip, true);
  doll.ouchTakes = AudioClipSet::find(res, kOuchClip);
  doll.screamTakes = AudioClipSet::find(res, kScreamClip);
  return root;
}

// A file that fails doesn't end the check, so one run reports as much as it can.
size_t checkDollContent(const std::filesystem::path& contentDir, ContentProblems& problems) {
  std::optional<SkeletonDef> skeleton = readSkeletonFile(contentDir / "dolls" / "skeleton.json", problems);
  auto dolls = readDollsFile(contentDir / "dolls" / "dolls.json", problems);
  for (const auto& [set, count] : DollAnima::poseTable()) {
    std::filesystem::path file = contentDir / "poses" / (set + ".json");
    auto poses = PoseLibrary::readFile(file, problems);
    if (!poses) continue;
    ContentReader r(contentFileName(file), problems);
    // The set is named twice, by the file and inside it, and both must agree with the doll's
    // table.
    if (poses->first != set) r.problem("/set", "names \"" + poses->first + "\", not \"" + set + "\"");
    if (static_cast<int>(poses->second.size()) != count)
      r.problem("/poses", "the doll plays " + std::to_string(count) + " poses of this set, the file has " +
                              std::to_string(poses->second.size()));
    for (size_t i = 0; i < poses->second.size(); ++i) {
      const std::string at = ContentReader::child("/poses", i);
      // An unnamed pose is accepted; a name, once given, must be one the language packs carry.
      if (const std::string& name = poses->second[i].name;
          !name.empty() && std::find(std::begin(langkeys::kPoseNames), std::end(langkeys::kPoseNames), name) ==
                               std::end(langkeys::kPoseNames))
        r.problem(at + "/name", "\"" + name + "\" is not one of the pose names the language packs carry");
      // Without a readable skeleton there are no part names to compare with, so only the angle
      // check is skipped.
      if (!skeleton) continue;
      for (const auto& [part, angle] : poses->second[i].angles)
        if (!skeleton->part(part)) r.problem(ContentReader::child(at + "/angles", part), "no part has this name");
    }
  }
  return dolls ? dolls->size() : 0;
}

int registerDollTemplates(Engine& engine, const std::filesystem::path& contentDir) {
  ContentProblems problems;
  std::optional<SkeletonDef> skeleton = readSkeletonFile(contentDir / "dolls" / "skeleton.json", problems);
  std::filesystem::path dollsFile = contentDir / "dolls" / "dolls.json";
  // The raw JSON is kept beside the parsed dolls because each template is registered with its own
  // entry from it.
  ContentReader dollsReader(contentFileName(dollsFile), problems);
  auto dollsJson = dollsReader.readFile(dollsFile);
  auto dolls = dollsJson ? readDolls(dollsReader, *dollsJson) : std::nullopt;
  // Logged before the early return, so the reasons for registering nothing still reach the log.
  logProblems(problems);
  if (!skeleton || !dolls) return 0;
  std::shared_ptr<const PoseLibrary> poses = PoseLibrary::loadFolder(contentDir / "poses");
  registerSharedTemplates(engine);
  // Shared by all the doll builders, which run long after this function's locals are gone.
  auto sk = std::make_shared<const SkeletonDef>(std::move(*skeleton));
  const PartDef* head = sk->part("Head");
  // `PhotoFace` cuts faces to this picture. An empty name, when there is no head, makes it cut a
  // circle instead.
  engine.resources().add<FaceShape>(FaceShape::kResource,
                                    std::make_shared<FaceShape>(FaceShape{head ? head->body.sprite : ""}));
  for (size_t i = 0; i < dolls->size(); ++i) {
    // The parsed doll and the JSON entry are paired by index, so `readDolls` must keep the file's
    // order and leave no entry out.
    const DollDef def = (*dolls)[i];
    engine.templates().add(def.templateName, (*dollsJson)["dolls"][i],
                           [sk, def, poses](const nlohmann::json&, Transform* parent) -> SceneObject& {
                             return buildDoll(*sk, def, poses, parent);
                           });
  }
  return static_cast<int>(dolls->size());
}

}  // namespace tumble
