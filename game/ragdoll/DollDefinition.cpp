/*
 * Turns the JSON of a skeleton and of a doll list into SkeletonDef and DollDef values. Reading
 * goes on past a wrong value, so one pass can report several problems; the problem count taken at
 * the start then decides whether the result is returned or dropped whole. A small Reader adds
 * typed member readers to ContentReader, and free functions built on it read the parts, holders,
 * reflexes and dolls. Parts have to be read first, because holders and reflexes are checked
 * against the names gathered there.
 */
#include "game/ragdoll/DollDefinition.h"

#include <set>

#include "game/data/ContentLimits.h"
#include "game/fx/ContentNumbers.h"
#include "game/ragdoll/DollLimits.h"

namespace tumble {

namespace {

using nlohmann::json;

// Members of the doll files, required or optional; every wrong one is a problem at its JSON path,
// and reading goes on.
struct Reader {
  ContentReader& r;

  // Tells the typed readers whether there is a value to read. An absent member is a problem only
  // when required; otherwise the caller's default stays. If `o` is not an object the answer is
  // false and nothing is reported here.
  bool present(const json& o, const std::string& path, const char* key, bool required) {
    if (!o.is_object() || o.contains(key)) return o.is_object();
    if (required) r.problem(ContentReader::child(path, key), "missing");
    return false;
  }
  void number(const json& o, const std::string& path, const char* key, float& out, float min, float max,
              bool required = false) {
    if (present(o, path, key, required)) content::readFloat(r, o, path, key, out, min, max);
  }
  /// A number above 0, at most `max`.
  void positive(const json& o, const std::string& path, const char* key, float& out, float max,
                bool required = false) {
    if (!present(o, path, key, required)) return;
    const json& v = o[key];
    // The range given to readFloat starts at 0, so zero has to be refused here. A value that is
    // not a number skips this test and is left to readFloat.
    if (v.is_number() && v.get<double>() <= 0)
      return r.problem(ContentReader::child(path, key), "must be above 0");
    content::readFloat(r, o, path, key, out, 0, max);
  }
  void integer(const json& o, const std::string& path, const char* key, int& out, int min, int max,
               bool required = false) {
    if (present(o, path, key, required)) content::readInt(r, o, path, key, out, min, max);
  }
  void text(const json& o, const std::string& path, const char* key, std::string& out, bool required = false) {
    if (!present(o, path, key, required)) return;
    if (auto t = r.text(o, path, key)) out = *t;
  }
  void color(const json& o, const std::string& path, const char* key, Color& out, bool required = false) {
    if (present(o, path, key, required)) content::readColor(r, o, path, key, out);
  }
  /// [x, y], each within `reach` of 0.
  void point(const json& o, const std::string& path, const char* key, Vec2& out, bool required = false,
             float reach = kDollReach) {
    if (!present(o, path, key, required)) return;
    const json& v = o[key];
    // The order matters: array and size are checked before indexing, and each type before its get.
    // The bounds are compared as doubles, before the values are narrowed to float.
    bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
              std::abs(v[0].get<double>()) <= reach && std::abs(v[1].get<double>()) <= reach;
    if (!ok)
      return r.problem(ContentReader::child(path, key), "expected [x, y], each from -" + ContentReader::figure(reach) +
                                                            " to " + ContentReader::figure(reach));
    // Reached only when both numbers are good, so `out` is never half written and keeps its
    // default after a problem.
    out = {v[0].get<float>(), v[1].get<float>()};
  }
  /// [width, height], each above 0.
  void extent(const json& o, const std::string& path, const char* key, Vec2& out, bool required = false) {
    if (!present(o, path, key, required)) return;
    const json& v = o[key];
    bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() > 0 &&
              v[1].get<double>() > 0 && v[0].get<double>() <= kDollReach && v[1].get<double>() <= kDollReach;
    if (!ok)
      return r.problem(ContentReader::child(path, key),
                       "expected [width, height], each above 0 and at most " + ContentReader::figure(kDollReach));
    out = {v[0].get<float>(), v[1].get<float>()};
  }
  void sprite(const json& o, const std::string& path, const char* key, PartSprite& out, bool required = false) {
    if (present(o, path, key, required)) spriteObject(o[key], ContentReader::child(path, key), out);
  }
  // Separate from sprite() because a decoration is an array element and has no member key; both
  // ways end here. Picture and size are required, the rest keep the defaults of PartSprite.
  void spriteObject(const json& s, const std::string& path, PartSprite& out) {
    if (!r.expectObject(s, path)) return;
    r.rejectUnknownMembers(s, path, {"sprite", "size", "offset", "angle", "color", "order"});
    text(s, path, "sprite", out.sprite, true);
    extent(s, path, "size", out.size, true);
    point(s, path, "offset", out.offset);
    number(s, path, "angle", out.angle, -contentlimits::kAngle, contentlimits::kAngle);
    color(s, path, "color", out.color);
    integer(s, path, "order", out.sortingOffset, -1000, 1000);
  }
};

// Fills the shape and the dimensions that go with it: a box sets size, a sphere sets radius, and a
// capsule sets size from its radius and length.
void readCollider(Reader& rd, const json& c, const std::string& path, PartDef& part) {
  ContentReader& r = rd.r;
  if (!r.expectObject(c, path)) return;
  r.rejectUnknownMembers(c, path, {"type", "size", "radius", "length"});
  auto kind = r.text(c, path, "type");
  if (!kind) return;
  if (*kind == "box") {
    part.shape = PartShapeKind::Box;
    rd.extent(c, path, "size", part.size, true);
  } else if (*kind == "sphere") {
    part.shape = PartShapeKind::Sphere;
    rd.positive(c, path, "radius", part.radius, kDollReach, true);
  } else if (*kind == "capsule") {
    part.shape = PartShapeKind::Capsule;
    float radius = 0.5f, length = 1;
    rd.positive(c, path, "radius", radius, kDollReach, true);
    rd.positive(c, path, "length", length, kDollReach, true);
    // A capsule is stored by its full width, not its radius: radius 0.25 and length 1 become size
    // (0.5, 1).
    part.size = {radius * 2, length};
  } else {
    r.problem(ContentReader::child(path, "type"), "must be box, sphere or capsule, not \"" + *kind + "\"");
  }
}

// Reads one part in place. Problems do not stop it, so `part` may be partly filled; readSkeleton
// drops the whole skeleton in that case.
void readPart(Reader& rd, const json& p, const std::string& path, PartDef& part) {
  ContentReader& r = rd.r;
  if (!r.expectObject(p, path)) return;
  r.rejectUnknownMembers(p, path, {"name", "parent", "position", "anchor", "mass", "damageMultiplier", "collider",
                                   "limits", "sprite", "bone", "decorations", "bloodPoint"});
  rd.text(p, path, "name", part.name, true);
  rd.text(p, path, "parent", part.parent);
  rd.point(p, path, "position", part.position, true);
  rd.positive(p, path, "mass", part.mass, 1000, true);
  rd.number(p, path, "damageMultiplier", part.damageMultiplier, 0, 100);
  rd.point(p, path, "bloodPoint", part.bloodPoint);
  // Needs the parent read above: a part with a parent must give its hinge point, while the root
  // may leave it out.
  rd.point(p, path, "anchor", part.anchor, !part.parent.empty());
  if (rd.present(p, path, "collider", true)) readCollider(rd, p["collider"], ContentReader::child(path, "collider"), part);
  if (p.contains("limits")) {
    // Comparing counts tells whether the limits were read well, since point() returns nothing.
    // [-10, 30] sets both limits, [20, 20] is accepted too, and [30, -10] is reported and leaves
    // hasLimits as it was.
    size_t before = r.problemCount();
    Vec2 l;
    rd.point(p, path, "limits", l, true, kDollTurn);
    if (r.problemCount() == before && l.x > l.y)
      r.problem(ContentReader::child(path, "limits"), "the lower limit must not exceed the upper one");
    if (r.problemCount() == before) {
      part.hasLimits = true;
      part.limitMin = l.x;
      part.limitMax = l.y;
    }
  }
  rd.sprite(p, path, "sprite", part.body, true);
  rd.sprite(p, path, "bone", part.bone, true);
  if (p.contains("decorations")) {
    const json* list = r.array(p, path, "decorations");
    for (size_t i = 0; list && i < list->size(); ++i) {
      PartSprite d;
      // Not a member of the file: it is set for decorations here, while the body and bone sprites
      // keep the default.
      d.ownLook = true;
      rd.spriteObject((*list)[i], ContentReader::child(ContentReader::child(path, "decorations"), i), d);
      part.decorations.push_back(d);
    }
  }
}

// Reads the parts in file order and gathers their names in `seen`, which the caller then uses for
// the holders and reflexes. Parents must stand before their children, so a later pass can walk the
// list once from the root outward.
void readParts(Reader& rd, const json& list, SkeletonDef& s, std::set<std::string>& seen) {
  ContentReader& r = rd.r;
  for (size_t i = 0; i < list.size(); ++i) {
    PartDef part;
    std::string path = ContentReader::child("/parts", i);
    readPart(rd, list[i], path, part);
    // A nameless part is not stored, so indexes in s.parts can lag behind those of the file;
    // problem paths therefore use the file's index `i`.
    if (part.name.empty()) continue;
    if (!seen.insert(part.name).second) r.problem(path + "/name", "\"" + part.name + "\" appears twice");
    // The part's own name is already in `seen` by now, so a part that names itself as parent has
    // to be caught by the second comparison.
    if (!part.parent.empty() && (!seen.count(part.parent) || part.parent == part.name))
      r.problem(path + "/parent", "\"" + part.parent + "\" must be a part listed before this one");
    if (part.parent.empty() && i > 0) r.problem(path + "/parent", "only the first part may have no parent");
    s.parts.push_back(std::move(part));
  }
  // Each listed name must occur; further parts with other names are allowed.
  for (const std::string& name : dollPartNames())
    if (!seen.count(name)) r.problem("/parts", "the part \"" + name + "\" is missing");
  // An empty list is left to the loop above, which has already reported the missing names. s.parts
  // can still be empty when no entry had a name, so that is tested before front().
  if (!list.empty() && (s.parts.empty() || s.parts.front().name != "Hip"))
    r.problem("/parts/0/name", "the root part must be \"Hip\"");
}

void readHolders(Reader& rd, const json& list, const std::set<std::string>& parts, SkeletonDef& s) {
  ContentReader& r = rd.r;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& h = list[i];
    std::string path = ContentReader::child("/holders", i);
    if (!r.expectObject(h, path)) continue;
    r.rejectUnknownMembers(h, path, {"part", "position"});
    HolderDef hd;
    rd.text(h, path, "part", hd.part, true);
    rd.point(h, path, "position", hd.position, true);
    // An empty name is not looked up, so a missing "part" member does not also bring a complaint
    // about an unknown part.
    if (!hd.part.empty() && !parts.count(hd.part)) r.problem(path + "/part", "no part is called \"" + hd.part + "\"");
    s.holders.push_back(hd);
  }
}

// Reads the spring targets, one row per entry. All four angles are required and must lie within
// kDollTurn of 0, and the part must be one of the skeleton's.
void readReflexes(Reader& rd, const json& list, const std::set<std::string>& parts, SkeletonDef& s) {
  ContentReader& r = rd.r;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& row = list[i];
    std::string path = ContentReader::child("/reflexes", i);
    if (!r.expectObject(row, path)) continue;
    r.rejectUnknownMembers(row, path, {"part", "groundDefend", "flyUp", "flyDownFirstHalf", "flyDownSecondHalf"});
    ReflexRow rr;
    rd.text(row, path, "part", rr.part, true);
    rd.number(row, path, "groundDefend", rr.groundDefend, -kDollTurn, kDollTurn, true);
    rd.number(row, path, "flyUp", rr.flyUp, -kDollTurn, kDollTurn, true);
    rd.number(row, path, "flyDownFirstHalf", rr.flyDownFirstHalf, -kDollTurn, kDollTurn, true);
    rd.number(row, path, "flyDownSecondHalf", rr.flyDownSecondHalf, -kDollTurn, kDollTurn, true);
    if (!rr.part.empty() && !parts.count(rr.part)) r.problem(path + "/part", "no part is called \"" + rr.part + "\"");
    s.reflexes.push_back(std::move(rr));
  }
}

// Reads one entry of the doll list into `def`. Every member is required, so a doll never silently
// runs on the defaults of DollTuning.
void readDoll(Reader& rd, const json& d, const std::string& path, DollDef& def) {
  ContentReader& r = rd.r;
  r.rejectUnknownMembers(d, path, {"id", "template", "name", "nameZH", "price", "mainColor", "alterColor",
                                   "partBreakForce", "partJointBreakForce", "minDamage", "pushForce", "springForce",
                                   "flyDownPhaseTime", "holderBreakForce"});
  rd.integer(d, path, "id", def.id, 0, 1000000, true);
  rd.text(d, path, "template", def.templateName, true);
  rd.text(d, path, "name", def.name, true);
  rd.text(d, path, "nameZH", def.nameZH, true);
  rd.integer(d, path, "price", def.price, 0, INT32_MAX, true);
  rd.color(d, path, "mainColor", def.mainColor, true);
  rd.color(d, path, "alterColor", def.alterColor, true);
  rd.integer(d, path, "partBreakForce", def.tuning.partBreakForce, 1, 1000000000, true);
  rd.integer(d, path, "partJointBreakForce", def.tuning.partJointBreakForce, 1, INT32_MAX, true);
  rd.integer(d, path, "minDamage", def.tuning.minDamage, 0, 1000000000, true);
  rd.number(d, path, "pushForce", def.tuning.pushForce, 0, contentlimits::kForce, true);
  rd.number(d, path, "springForce", def.tuning.springForce, 0, contentlimits::kForce, true);
  rd.positive(d, path, "flyDownPhaseTime", def.tuning.flyDownPhaseTime, contentlimits::kSeconds, true);
  rd.number(d, path, "holderBreakForce", def.tuning.holderBreakForce, 0, contentlimits::kForce, true);
  // The two thresholds must leave a gap: with partBreakForce 100, a minDamage of 99 passes and 100
  // is refused.
  if (def.tuning.minDamage >= def.tuning.partBreakForce) r.problem(path + "/minDamage", "must be below partBreakForce");
}

}  // namespace

// The names a skeleton must contain. The list is built once and lives until the program ends, so
// the reference may be kept.
const std::vector<std::string>& dollPartNames() {
  static const std::vector<std::string> names{"Hip",      "Spine",     "Chest",   "Head",     "RightArm",
                                              "RightHand", "LeftArm",  "LeftHand", "RightLeg", "RightKnee",
                                              "LeftLeg",  "LeftKnee",  "RightFoot", "LeftFoot"};
  return names;
}

// Searches from the front and returns null for an unknown name. The pointer leads into `parts`, so
// it goes stale when that vector grows or the skeleton is moved from or destroyed.
const PartDef* SkeletonDef::part(const std::string& name) const {
  for (const PartDef& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<SkeletonDef> readSkeleton(ContentReader& r, const json& j) {
  if (!r.expectObject(j, "/")) return std::nullopt;
  // The reader may already hold problems from earlier work, so only those added from here on count
  // against this skeleton.
  size_t before = r.problemCount();
  Reader rd{r};
  r.rejectUnknownMembers(j, "", {"comment", "parts", "holders", "reflexes", "push", "layer", "groundLayers", "drag",
                                 "angularDrag", "maxAngularVelocity", "depth"});
  SkeletonDef s;
  std::set<std::string> seen;
  // Must run before the holders and reflexes, since it fills `seen`; with an empty set, each part
  // they name would be reported as unknown.
  if (const json* parts = r.array(j, "", "parts")) readParts(rd, *parts, s, seen);
  if (j.contains("holders"))
    if (const json* holders = r.array(j, "", "holders")) readHolders(rd, *holders, seen, s);
  if (const json* reflexes = r.array(j, "", "reflexes")) readReflexes(rd, *reflexes, seen, s);
  if (const json* push = r.object(j, "", "push")) {
    r.rejectUnknownMembers(*push, "/push", {"start", "end", "marker"});
    rd.point(*push, "/push", "start", s.pushStart, true);
    rd.point(*push, "/push", "end", s.pushEnd, true);
    // Read through a temporary because the skeleton keeps only the marker's picture and size.
    PartSprite marker;
    rd.sprite(*push, "/push", "marker", marker, true);
    s.pushMarkerSprite = marker.sprite;
    s.pushMarkerSize = marker.size;
  }
  // These members are optional, and a skeleton that leaves one out keeps the default of
  // SkeletonDef.
  rd.integer(j, "", "layer", s.layer, 0, 31);
  rd.number(j, "", "drag", s.drag, 0, 100);
  rd.number(j, "", "angularDrag", s.angularDrag, 0, 100);
  rd.positive(j, "", "maxAngularVelocity", s.maxAngularVelocity, 10000);
  rd.positive(j, "", "depth", s.depth, kDollReach);
  if (j.contains("groundLayers")) {
    if (const json* layers = r.array(j, "", "groundLayers")) {
      // A given list replaces the default mask and does not add to it: [0, 3] yields just layers 0
      // and 3, and an empty list yields no layer at all.
      s.groundLayer = LayerMask::none();
      for (size_t i = 0; i < layers->size(); ++i) {
        const json& l = (*layers)[i];
        if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= 31)
          s.groundLayer = s.groundLayer | LayerMask::of(l.get<int>());
        else
          r.problem(ContentReader::child("/groundLayers", i), "expected a layer number from 0 to 31");
      }
    }
  }
  if (r.problemCount() != before) return std::nullopt;
  return s;
}

// Returns the dolls in file order, or nothing if a single entry has a problem. An empty list is a
// valid result.
std::optional<std::vector<DollDef>> readDolls(ContentReader& r, const json& j) {
  if (!r.expectObject(j, "/")) return std::nullopt;
  size_t before = r.problemCount();
  Reader rd{r};
  r.rejectUnknownMembers(j, "", {"comment", "dolls"});
  const json* list = r.array(j, "", "dolls");
  std::vector<DollDef> out;
  std::set<int> ids;
  for (size_t i = 0; list && i < list->size(); ++i) {
    const json& d = (*list)[i];
    std::string path = ContentReader::child("/dolls", i);
    if (!r.expectObject(d, path)) continue;
    DollDef def;
    // Counted per doll, so that an id is recorded only from an entry that read without problems.
    // Otherwise the default id left in a broken entry could show up as a false duplicate.
    size_t mine = r.problemCount();
    readDoll(rd, d, path, def);
    if (r.problemCount() == mine && !ids.insert(def.id).second)
      r.problem(path + "/id", "the id " + std::to_string(def.id) + " appears twice");
    // A faulty entry may be added too; it never gets out, because the count check below discards
    // the list.
    out.push_back(def);
  }
  if (r.problemCount() != before) return std::nullopt;
  return out;
}

// Names the reader after the file, so its problems can be told from those of other files sharing
// `problems`. If the file gives no document, the result is empty and readSkeleton is not run.
std::optional<SkeletonDef> readSkeletonFile(const std::filesystem::path& file, ContentProblems& problems) {
  ContentReader r(contentFileName(file), problems);
  auto doc = r.readFile(file);
  return doc ? readSkeleton(r, *doc) : std::nullopt;
}

std::optional<std::vector<DollDef>> readDollsFile(const std::filesystem::path& file, ContentProblems& problems) {
  ContentReader r(contentFileName(file), problems);
  auto doc = r.readFile(file);
  return doc ? readDolls(r, *doc) : std::nullopt;
}

}  // namespace tumble
