/*
 * Turns parsed JSON into skeleton and doll definitions, checking types, required keys, ranges and
 * cross references on the way. A failed check writes one "path: why" text and makes the callers
 * return at once, so the first problem found is the one reported and no partial result gets out.
 * In the skeleton the parts come first, because holders and reflexes are checked against the names
 * collected from them. contentProblem later takes the same text apart again, so the separator must
 * stay the same on both sides.
 */
#include "game/ragdoll/DollDefinition.h"

#include <algorithm>
#include <set>

#include "engine/core/JsonText.h"

namespace tumble {

namespace {

using nlohmann::json;

// Each reader fills `out` from j[key] and returns false with `error` set to "<path>/<key>: why",
// the path a JSON pointer ("/parts/2/mass").
struct Reader {
  // Refers to the caller's string, which must outlive the reader. It is written only on failure,
  // so after a success it still holds whatever it held before.
  std::string& error;

  // Returns false in every case, so a reader can record the problem and fail in a single return
  // statement.
  bool fail(const std::string& path, const std::string& why) {
    error = path + ": " + why;
    return false;
  }
  bool number(const json& j, const char* key, const std::string& path, float& out, bool required = false) {
    // An absent optional key counts as success and leaves `out` alone, which is how the defaults
    // in the structs survive. An absent required key goes on to fail(), whose false becomes the
    // result. The other readers share this pattern.
    if (!j.contains(key)) return !required || fail(path + "/" + key, "missing");
    if (!j[key].is_number()) return fail(path + "/" + key, "must be a number");
    out = j[key].get<float>();
    return true;
  }
  bool integer(const json& j, const char* key, const std::string& path, int& out, bool required = false) {
    if (!j.contains(key)) return !required || fail(path + "/" + key, "missing");
    // The JSON type decides, not the value: 3 is accepted, while 3.0 is held as a floating-point
    // number and refused.
    if (!j[key].is_number_integer()) return fail(path + "/" + key, "must be a whole number");
    out = j[key].get<int>();
    return true;
  }
  bool text(const json& j, const char* key, const std::string& path, std::string& out, bool required = false) {
    if (!j.contains(key)) return !required || fail(path + "/" + key, "missing");
    if (!j[key].is_string()) return fail(path + "/" + key, "must be a string");
    out = j[key].get<std::string>();
    return true;
  }
  bool vec2(const json& j, const char* key, const std::string& path, Vec2& out, bool required = false) {
    if (!j.contains(key)) return !required || fail(path + "/" + key, "missing");
    const json& v = j[key];
    // The array and size tests come first because indexing past the end of a constant JSON array
    // is undefined.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return fail(path + "/" + key, "must be [x, y]");
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }
  bool color(const json& j, const char* key, const std::string& path, Color& out, bool required = false) {
    if (!j.contains(key)) return !required || fail(path + "/" + key, "missing");
    if (!j[key].is_string()) return fail(path + "/" + key, "must be a colour like \"#ff8800\"");
    bool ok = false;
    // Parsed into a local first, so `out` keeps its former colour when the text turns out not to
    // be one.
    Color c = Color::fromHex(j[key].get<std::string>().c_str(), &ok);
    if (!ok) return fail(path + "/" + key, "is not a colour: " + j[key].get<std::string>());
    out = c;
    return true;
  }
  bool sprite(const json& j, const char* key, const std::string& path, PartSprite& out, bool required = false) {
    if (!j.contains(key)) return !required || fail(path + "/" + key, "missing");
    // The key is added to the path here, so a fault inside the object is reported in full, such as
    // "/parts/0/sprite/size".
    return spriteObject(j[key], path + "/" + key, out);
  }
  bool spriteObject(const json& s, const std::string& path, PartSprite& out) {
    if (!s.is_object()) return fail(path, "must be an object with \"sprite\" and \"size\"");
    // The chain stops at the first reader that fails, so a later one cannot overwrite its error.
    // Only the sprite name and size are required; offset, angle, colour and order fall back to the
    // defaults of PartSprite.
    return text(s, "sprite", path, out.sprite, true) && vec2(s, "size", path, out.size, true) &&
           vec2(s, "offset", path, out.offset) && number(s, "angle", path, out.angle) &&
           color(s, "color", path, out.color) && integer(s, "order", path, out.sortingOffset);
  }
};

// Fills one part and checks what can be judged from that part alone. Duplicate names and parent
// references need the other parts, so parseSkeleton checks those. On false, `part` may be half
// filled and must be dropped.
bool parsePart(Reader& r, const json& p, const std::string& path, PartDef& part) {
  if (!p.is_object()) return r.fail(path, "must be an object");
  if (!r.text(p, "name", path, part.name, true) || !r.text(p, "parent", path, part.parent) ||
      !r.vec2(p, "position", path, part.position, true) || !r.number(p, "mass", path, part.mass, true) ||
      !r.number(p, "damageMultiplier", path, part.damageMultiplier) ||
      !r.vec2(p, "bloodPoint", path, part.bloodPoint))
    return false;
  if (part.mass <= 0) return r.fail(path + "/mass", "must be above 0");
  if (part.damageMultiplier < 0) return r.fail(path + "/damageMultiplier", "must not be negative");
  // Only a part with a parent has a hinge, so only there is the anchor required. An anchor given
  // on the root is not read at all.
  if (!part.parent.empty() && !r.vec2(p, "anchor", path, part.anchor, true)) return false;
  if (!p.contains("collider") || !p["collider"].is_object()) return r.fail(path + "/collider", "missing");
  const json& c = p["collider"];
  std::string cpath = path + "/collider";
  std::string kind;
  if (!r.text(c, "type", cpath, kind, true)) return false;
  if (kind == "box") {
    part.shape = PartShapeKind::Box;
    if (!r.vec2(c, "size", cpath, part.size, true)) return false;
  } else if (kind == "sphere") {
    part.shape = PartShapeKind::Sphere;
    if (!r.number(c, "radius", cpath, part.radius, true)) return false;
  } else if (kind == "capsule") {
    part.shape = PartShapeKind::Capsule;
    float radius = 0, length = 0;
    if (!r.number(c, "radius", cpath, radius, true) || !r.number(c, "length", cpath, length, true)) return false;
    // A capsule shares the `size` field with the box, as full width and length: radius 0.1 with
    // length 0.5 is stored as (0.2, 0.5). The `radius` field is left at its default, so code that
    // handles capsules has to take the radius from size.x / 2.
    part.size = {radius * 2, length};
  } else {
    return r.fail(cpath + "/type", "must be box, sphere or capsule, not \"" + kind + "\"");
  }
  if (p.contains("limits")) {
    Vec2 l;
    if (!r.vec2(p, "limits", path, l)) return false;
    // Equal limits are let through; only a reversed pair such as [45, -10] is refused.
    if (l.x > l.y) return r.fail(path + "/limits", "the lower limit must not exceed the upper one");
    part.hasLimits = true;
    part.limitMin = l.x;
    part.limitMax = l.y;
  }
  if (!r.sprite(p, "sprite", path, part.body, true) || !r.sprite(p, "bone", path, part.bone, true)) return false;
  if (p.contains("decorations")) {
    if (!p["decorations"].is_array()) return r.fail(path + "/decorations", "must be an array");
    for (size_t i = 0; i < p["decorations"].size(); ++i) {
      PartSprite d;
      // The JSON has no key for this flag, so it is set here for every decoration, while the body
      // and bone sprites keep the default of false.
      d.ownLook = true;
      if (!r.spriteObject(p["decorations"][i], path + "/decorations/" + std::to_string(i), d)) return false;
      part.decorations.push_back(d);
    }
  }
  return true;
}

}  // namespace

const std::vector<std::string>& dollPartNames() {
  // parseSkeleton refuses a skeleton that lacks one of these names but accepts further parts
  // beside them. A name added here therefore becomes required content.
  static const std::vector<std::string> names{"Hip",      "Spine",     "Chest",   "Head",     "RightArm",
                                              "RightHand", "LeftArm",  "LeftHand", "RightLeg", "RightKnee",
                                              "LeftLeg",  "LeftKnee",  "RightFoot", "LeftFoot"};
  return names;
}

const PartDef* SkeletonDef::part(const std::string& name) const {
  // A linear search by exact name. The returned pointer leads into `parts`, so it is valid only
  // until that vector changes or the skeleton is destroyed.
  for (const PartDef& p : parts)
    if (p.name == name) return &p;
  return nullptr;
}

std::optional<SkeletonDef> parseSkeleton(const json& j, std::string& error) {
  Reader r{error};
  SkeletonDef s;
  if (!j.is_object()) {
    r.fail("/", "must be a JSON object");
    return std::nullopt;
  }
  if (!j.contains("parts") || !j["parts"].is_array()) {
    r.fail("/parts", "must be an array of body parts");
    return std::nullopt;
  }
  // Names of the parts read so far. It exposes duplicates during the loop and afterwards serves as
  // the list of valid names for the required parts, holders and reflexes.
  std::set<std::string> seen;
  for (size_t i = 0; i < j["parts"].size(); ++i) {
    PartDef part;
    std::string path = "/parts/" + std::to_string(i);
    if (!parsePart(r, j["parts"][i], path, part)) return std::nullopt;
    // insert() reports false in `second` when the name was already there, so one call both tests
    // and records it.
    if (!seen.insert(part.name).second) {
      r.fail(path + "/name", "\"" + part.name + "\" appears twice");
      return std::nullopt;
    }
    if (!part.parent.empty() && !seen.count(part.parent)) {
      r.fail(path + "/parent", "\"" + part.parent + "\" must be a part listed before this one");
      return std::nullopt;
    }
    // The list is empty only while the first part is being read, so a second part without a parent
    // is refused and the skeleton has a single root.
    if (part.parent.empty() && !s.parts.empty()) {
      r.fail(path + "/parent", "only the first part may have no parent");
      return std::nullopt;
    }
    s.parts.push_back(std::move(part));
  }
  for (const std::string& name : dollPartNames())
    if (!seen.count(name)) {
      r.fail("/parts", "the part \"" + name + "\" is missing");
      return std::nullopt;
    }
  // front() needs a list that is not empty. The loop above ensures that, since an empty "parts"
  // array has already failed on the first required name.
  if (s.parts.front().name != "Hip") {
    r.fail("/parts/0/name", "the root part must be \"Hip\"");
    return std::nullopt;
  }
  if (j.contains("holders")) {
    if (!j["holders"].is_array()) {
      r.fail("/holders", "must be an array");
      return std::nullopt;
    }
    for (size_t i = 0; i < j["holders"].size(); ++i) {
      const json& h = j["holders"][i];
      std::string path = "/holders/" + std::to_string(i);
      HolderDef hd;
      // The object test must come first, as the readers look up keys. The message for a non-object
      // is written inside the branch and only for that case; otherwise it would replace the more
      // exact error a reader has just set.
      if (!h.is_object() || !r.text(h, "part", path, hd.part, true) || !r.vec2(h, "position", path, hd.position, true)) {
        if (!h.is_object()) r.fail(path, "must be an object");
        return std::nullopt;
      }
      if (!seen.count(hd.part)) {
        r.fail(path + "/part", "no part is called \"" + hd.part + "\"");
        return std::nullopt;
      }
      s.holders.push_back(hd);
    }
  }
  // Unlike holders, the reflexes must be present, though the array may be empty.
  if (!j.contains("reflexes") || !j["reflexes"].is_array()) {
    r.fail("/reflexes", "must be an array of spring targets per part");
    return std::nullopt;
  }
  for (size_t i = 0; i < j["reflexes"].size(); ++i) {
    const json& row = j["reflexes"][i];
    std::string path = "/reflexes/" + std::to_string(i);
    ReflexRow rr;
    if (!row.is_object()) {
      r.fail(path, "must be an object");
      return std::nullopt;
    }
    if (!r.text(row, "part", path, rr.part, true) || !r.number(row, "groundDefend", path, rr.groundDefend, true) ||
        !r.number(row, "flyUp", path, rr.flyUp, true) ||
        !r.number(row, "flyDownFirstHalf", path, rr.flyDownFirstHalf, true) ||
        !r.number(row, "flyDownSecondHalf", path, rr.flyDownSecondHalf, true))
      return std::nullopt;
    if (!seen.count(rr.part)) {
      r.fail(path + "/part", "no part is called \"" + rr.part + "\"");
      return std::nullopt;
    }
    // Rows are kept in file order, which the springs are later set in, so do not sort them here.
    s.reflexes.push_back(std::move(rr));
  }
  if (!j.contains("push") || !j["push"].is_object()) {
    r.fail("/push", "missing");
    return std::nullopt;
  }
  const json& push = j["push"];
  // The marker is read with the general sprite reader, but only its name and size are kept.
  // Offset, angle, colour and order are still checked for type and then dropped.
  PartSprite marker;
  if (!r.vec2(push, "start", "/push", s.pushStart, true) || !r.vec2(push, "end", "/push", s.pushEnd, true) ||
      !r.sprite(push, "marker", "/push", marker, true))
    return std::nullopt;
  s.pushMarkerSprite = marker.sprite;
  s.pushMarkerSize = marker.size;
  // These keys sit at the top level, so the path is empty and an error reads "/drag". All of them
  // are optional and keep the defaults of SkeletonDef.
  if (!r.integer(j, "layer", "", s.layer) || !r.number(j, "drag", "", s.drag) ||
      !r.number(j, "angularDrag", "", s.angularDrag) ||
      !r.number(j, "maxAngularVelocity", "", s.maxAngularVelocity) ||
      !r.number(j, "depth", "", s.depth))
    return std::nullopt;
  if (s.layer < 0 || s.layer > 31) {
    r.fail("/layer", "must be 0 to 31");
    return std::nullopt;
  }
  if (j.contains("groundLayers")) {
    if (!j["groundLayers"].is_array()) {
      r.fail("/groundLayers", "must be an array of layer numbers");
      return std::nullopt;
    }
    // Clearing first makes the listed layers replace the default of layer 0 instead of adding to
    // it. [8, 9] gives exactly those two, and an empty array gives a mask without layers.
    s.groundLayer = LayerMask::none();
    for (const json& l : j["groundLayers"]) {
      // The type test must precede get<int>(), which throws on a value such as a string instead of
      // reporting a path.
      if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31) {
        r.fail("/groundLayers", "each layer must be a whole number 0 to 31");
        return std::nullopt;
      }
      s.groundLayer = s.groundLayer | LayerMask::of(l.get<int>());
    }
  }
  return s;
}

std::optional<std::vector<DollDef>> parseDolls(const json& j, std::string& error) {
  Reader r{error};
  if (!j.is_object() || !j.contains("dolls") || !j["dolls"].is_array()) {
    r.fail("/dolls", "must be an array of dolls");
    return std::nullopt;
  }
  std::vector<DollDef> out;
  std::set<int> ids;
  for (size_t i = 0; i < j["dolls"].size(); ++i) {
    const json& d = j["dolls"][i];
    std::string path = "/dolls/" + std::to_string(i);
    if (!d.is_object()) {
      r.fail(path, "must be an object");
      return std::nullopt;
    }
    DollDef def;
    // Every doll field is required here, so the defaults in DollDef never stand in for a key
    // missing from the file.
    if (!r.integer(d, "id", path, def.id, true) || !r.text(d, "template", path, def.templateName, true) ||
        !r.text(d, "name", path, def.name, true) || !r.text(d, "nameZH", path, def.nameZH, true) ||
        !r.integer(d, "price", path, def.price, true) || !r.color(d, "mainColor", path, def.mainColor, true) ||
        !r.color(d, "alterColor", path, def.alterColor, true) ||
        !r.integer(d, "partBreakForce", path, def.partBreakForce, true) ||
        !r.integer(d, "partJointBreakForce", path, def.partJointBreakForce, true) ||
        !r.integer(d, "minDamage", path, def.minDamage, true) || !r.number(d, "pushForce", path, def.pushForce, true) ||
        !r.number(d, "springForce", path, def.springForce, true) ||
        !r.number(d, "flyDownPhaseTime", path, def.flyDownPhaseTime, true) ||
        !r.number(d, "holderBreakForce", path, def.holderBreakForce, true))
      return std::nullopt;
    if (!ids.insert(def.id).second) {
      r.fail(path + "/id", "the id " + std::to_string(def.id) + " appears twice");
      return std::nullopt;
    }
    if (def.price < 0) {
      r.fail(path + "/price", "must not be negative");
      return std::nullopt;
    }
    // Damage between the two thresholds is a hit that leaves the bone whole. If minDamage reached
    // partBreakForce, that range would be empty and every hit that counts would break a bone.
    if (def.minDamage >= def.partBreakForce) {
      r.fail(path + "/minDamage", "must be below partBreakForce");
      return std::nullopt;
    }
    if (def.flyDownPhaseTime <= 0) {
      r.fail(path + "/flyDownPhaseTime", "must be above 0");
      return std::nullopt;
    }
    out.push_back(def);
  }
  return out;
}

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error) {
  std::optional<nlohmann::json> doc = loadJsonFile(file, error);
  // The loader's text gets the root path in front, so that it has the same "path: why" form as the
  // parse errors and contentProblem can split it.
  if (!doc) error = "/: " + error;
  return doc;
}

// Splits at the first ": " only, so further colons stay in the reason. "/parts/2/mass: must be a
// number" is cut at position 13 into "/parts/2/mass" and "must be a number". Text without the
// separator is kept whole and placed at the root.
ContentProblem contentProblem(const std::filesystem::path& file, const std::string& error) {
  std::string name = contentFileName(file);
  size_t colon = error.find(": ");
  if (colon == std::string::npos) return {name, "/", error};
  return {name, error.substr(0, colon), error.substr(colon + 2)};
}

}  // namespace tumble
