/*
 * Reads one kit file into a KitDefinition, or into nothing if a problem turned up. readKitFile
 * picks the kind first, because the kind decides which members the file may have, then fills the
 * definition section by section through the helpers above it. The helpers don't stop the reading:
 * they record problems in the shared reader and carry on with what they have, and the problem
 * count is tested once at the end.
 */
#include "game/kits/KitDefinition.h"

#include <algorithm>

#include "game/data/ContentReader.h"
#include "game/fx/ContentNumbers.h"

namespace tumble {

namespace {

using content::readFloat;

// An entry that is not an object still yields a sprite with default values; the caller needs no
// check of its own, since a recorded problem has the whole file refused.
KitSprite readSprite(ContentReader& r, const nlohmann::json& j, const std::string& path) {
  KitSprite s;
  if (!r.expectObject(j, path)) return s;
  r.rejectUnknownMembers(j, path, {"sprite", "offset", "size", "angle", "order", "color"});
  if (auto name = r.text(j, path, "sprite")) s.sprite = *name;
  content::readVec3(r, j, path, "offset", s.offset);
  // Sizes are two-dimensional but are read through a Vec3, which starts from the default size;
  // only x and y are checked and kept.
  Vec3 size(s.size);
  content::readVec3(r, j, path, "size", size);
  if (size.x <= 0 || size.y <= 0) r.problem(ContentReader::child(path, "size"), "expected a size above 0");
  s.size = size.xy();
  readFloat(r, j, path, "angle", s.angle);
  content::readInt(r, j, path, "order", s.order, -1000, 1000);
  content::readColor(r, j, path, "color", s.color);
  return s;
}

KitEffect readEffect(ContentReader& r, const nlohmann::json& j, const std::string& path) {
  KitEffect e;
  if (!r.expectObject(j, path)) return e;
  r.rejectUnknownMembers(j, path, {"effect", "offset", "angle"});
  if (auto name = r.text(j, path, "effect")) e.effect = *name;
  content::readVec3(r, j, path, "offset", e.offset);
  readFloat(r, j, path, "angle", e.angle);
  return e;
}

// Appends one element per entry of the list under `key`, using `read` for each. A missing key is
// allowed and adds nothing, while a value that is not a list is a problem. Each element gets a
// path with its index, so that a problem can name the entry it came from.
template <class T, class Read>
void readList(ContentReader& r, const nlohmann::json& object, const std::string& path, const char* key,
              std::vector<T>& out, Read read) {
  auto it = object.find(key);
  if (it == object.end()) return;
  std::string at = ContentReader::child(path, key);
  if (!it->is_array()) {
    r.problem(at, "expected a list");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) out.push_back(read(r, (*it)[i], ContentReader::child(at, i)));
}

// The section is optional: without it the definition keeps its default mass and collider, and the
// check at the end is not made.
void readBody(ContentReader& r, const nlohmann::json& doc, KitDefinition& d) {
  const nlohmann::json* body = r.object(doc, "", "body");
  if (!body) return;
  r.rejectUnknownMembers(*body, "/body", {"mass", "size", "radius"});
  readFloat(r, *body, "/body", "mass", d.mass, 0.001f, 1000);
  Vec3 size(d.colliderSize);
  content::readVec3(r, *body, "/body", "size", size);
  d.colliderSize = size.xy();
  readFloat(r, *body, "/body", "radius", d.colliderRadius, 0, 100);
  // A radius above 0 is enough by itself. Without one, both sides of the box must be above 0:
  // radius 0 with a size of 2 by 0 is a problem, radius 0.5 with the same size is not.
  if (d.colliderRadius <= 0 && (d.colliderSize.x <= 0 || d.colliderSize.y <= 0))
    r.problem("/body", "expected a box size above 0 or a radius");
}

void readTrail(ContentReader& r, const nlohmann::json& doc, KitDefinition& d) {
  const nlohmann::json* t = r.object(doc, "", "trail");
  if (!t) return;
  r.rejectUnknownMembers(*t, "/trail", {"offset", "time", "width", "color", "order", "effects"});
  content::readVec3(r, *t, "/trail", "offset", d.trail.offset);
  readFloat(r, *t, "/trail", "time", d.trail.time, 0.01f, 10);
  // The end width is passed ahead of the start width, the opposite of the colours below, where the
  // first entry is the head.
  content::readRange(r, *t, "/trail", "width", d.trail.endWidth, d.trail.startWidth, 0);
  if (auto c = t->find("color"); c != t->end()) {
    // Exactly two colours are taken; a list of one or three is a problem. Without the member both
    // default colours stay.
    if (c->is_array() && c->size() == 2) {
      content::parseColor(r, (*c)[0], "/trail/color/0", d.trail.startColor);
      content::parseColor(r, (*c)[1], "/trail/color/1", d.trail.endColor);
    } else {
      r.problem("/trail/color", "expected [head colour, tail colour]");
    }
  }
  content::readInt(r, *t, "/trail", "order", d.trail.order, -1000, 1000);
  readList(r, *t, "/trail", "effects", d.trailEffects, readEffect);
}

void readFan(ContentReader& r, const nlohmann::json& doc, KitDefinition& d) {
  const nlohmann::json* f = r.object(doc, "", "fan");
  if (!f) return;
  r.rejectUnknownMembers(*f, "/fan", {"offset", "spin", "sprites", "effects"});
  content::readVec3(r, *f, "/fan", "offset", d.fanOffset);
  readFloat(r, *f, "/fan", "spin", d.fanSpin);
  readList(r, *f, "/fan", "sprites", d.fanSprites, readSprite);
  readList(r, *f, "/fan", "effects", d.fanEffects, readEffect);
}

}  // namespace

// The list is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::vector<std::string>& kitBodyParts() {
  static const std::vector<std::string> names{"Hip",     "Spine",     "Chest",    "Head",     "RightArm",
                                              "RightHand", "LeftArm", "LeftHand", "RightLeg", "RightKnee",
                                              "LeftLeg", "LeftKnee",  "RightFoot", "LeftFoot"};
  return names;
}

std::optional<KitDefinition> readKitFile(const std::filesystem::path& file, ContentProblems& problems) {
  ContentReader r("kits/" + file.filename().string(), problems);
  std::optional<nlohmann::json> doc = r.readFile(file);
  if (!doc || !r.expectObject(*doc, "")) return std::nullopt;
  KitDefinition d;
  // A missing kind equals none of the names below and also skips the last branch, so this chain
  // adds no problem for it and the default kind stays.
  std::optional<std::string> kind = r.text(*doc, "", "kind");
  if (kind == "missile") {
    d.kind = KitKind::Missile;
    // The three lists differ on purpose: "trail" is for the missile, "fan" for the pinwheel,
    // "triggerForce" and "explosionClip" for the bomb. A new member has to be added to the list of
    // each kind that may use it as well as being read below.
    r.rejectUnknownMembers(*doc, "", {"comment", "kind", "useCount", "partToAttach", "localAttachPosition", "body",
                                      "sprites", "effects", "launchDuration", "launchForce", "blowForce", "blowRadius",
                                      "shakeDuration", "trail"});
  } else if (kind == "pinwheel") {
    d.kind = KitKind::PinWheel;
    r.rejectUnknownMembers(*doc, "", {"comment", "kind", "useCount", "partToAttach", "localAttachPosition", "body",
                                      "sprites", "effects", "launchDuration", "launchForce", "fan"});
  } else if (kind == "bomb") {
    d.kind = KitKind::Bomb;
    r.rejectUnknownMembers(*doc, "", {"comment", "kind", "useCount", "partToAttach", "localAttachPosition", "body",
                                      "sprites", "effects", "blowForce", "blowRadius", "shakeDuration", "triggerForce",
                                      "explosionClip"});
  } else if (kind) {
    r.problem("/kind", "expected \"missile\", \"pinwheel\" or \"bomb\"");
  }
  if (auto uses = r.integer(*doc, "", "useCount", 0, 1000)) d.useCount = *uses;
  if (auto part = r.text(*doc, "", "partToAttach")) {
    const auto& names = kitBodyParts();
    // The comparison is exact, so "chest" is refused. The name is stored even then, which does no
    // harm because the recorded problem keeps the definition from being returned.
    if (std::find(names.begin(), names.end(), *part) == names.end())
      r.problem("/partToAttach", "expected the name of a body part, such as \"Chest\"");
    d.partToAttach = *part;
  }
  content::readVec3(r, *doc, "", "localAttachPosition", d.localAttachPosition);
  readBody(r, *doc, d);
  readList(r, *doc, "", "sprites", d.sprites, readSprite);
  readList(r, *doc, "", "effects", d.effects, readEffect);
  // These are read whatever the kind; the member lists above say which of them belong in a file,
  // and those left out are not an error here.
  readFloat(r, *doc, "", "launchDuration", d.launchDuration, 0, 60);
  readFloat(r, *doc, "", "launchForce", d.launchForce, 0, 1e7f);
  readFloat(r, *doc, "", "blowForce", d.blastDef.blowForce, 0, 1e7f);
  readFloat(r, *doc, "", "blowRadius", d.blastDef.blowRadius, 0, 1000);
  readFloat(r, *doc, "", "shakeDuration", d.blastDef.shakeDuration, 0, 60);
  readFloat(r, *doc, "", "triggerForce", d.blastDef.triggerForce, 0, 1e7f);
  content::readText(r, *doc, "", "explosionClip", d.explosionClip);
  if (d.kind == KitKind::Missile) readTrail(r, *doc, d);
  if (d.kind == KitKind::PinWheel) readFan(r, *doc, d);
  // Tested only after every section has been read, so one pass can report the problems of several
  // sections instead of stopping at the first.
  if (r.problemCount() > 0) return std::nullopt;
  return d;
}

}  // namespace tumble
