/*
 * Turns the JSON description of a vehicle into a VehicleDef. parseVehicle is the entry: it reads
 * the top-level members and hands nested objects to readPart, readDecoration, readShape and
 * readLauncher, which share one ContentReader. A bad value is reported with its path and replaced
 * by a fallback, so one pass can gather many problems. Checks between parts run last, because they
 * need the whole list, and any problem counted by then makes parseVehicle return nothing.
 */
#include "game/vehicles/VehicleDefinition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>

#include "game/data/ContentLimits.h"
#include "game/data/ContentReader.h"

namespace tumble {

namespace {

using json = nlohmann::json;
using P = ContentReader;

/// Far beyond any grip a surface needs; a larger figure is a slip of the pen.
constexpr float kMaxFriction = 10;
/// A vehicle is a few units across; its parts and points lie within this of its origin.
constexpr float kMaxReach = 1000;
using contentlimits::kAngle;
using contentlimits::kAny;
using contentlimits::kForce;
using contentlimits::kSeconds;

// Formats a limit for a message: %g drops trailing zeros, so 360 gives "360" and 1000000 gives
// "1e+06". The longest float in this form is far shorter than the buffer.
std::string figure(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
  return text;
}

std::optional<Vec2> readVec2(ContentReader& r, const json& v, const std::string& path) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    r.problem(path, "expected [x, y], found " + P::describe(v));
    return std::nullopt;
  }
  Vec2 out{v[0].get<float>(), v[1].get<float>()};
  // Written as "not within" rather than "outside": comparisons with NaN are false, so a NaN is
  // refused too.
  if (!(std::fabs(out.x) <= kMaxReach && std::fabs(out.y) <= kMaxReach)) {
    r.problem(path, "each coordinate must lie from -1000 to 1000, found " + v.dump());
    return std::nullopt;
  }
  return out;
}

/// A number member in [min, max]: `fallback` when absent; a problem when it is there but not a
/// number in that range.
float floatMember(ContentReader& r, const json& o, const std::string& path, const char* key, float fallback,
                float min = -kAny, float max = kAny) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_number()) {
    r.problem(P::child(path, key), "expected a number, found " + P::describe(*it));
    return fallback;
  }
  float f = it->get<float>();
  // With the range 0 to 1, a value of 2 is reported and the fallback returned. The fallback itself
  // is not checked against the range. The negated test refuses NaN, as in readVec2.
  if (!(f >= min && f <= max)) {
    r.problem(P::child(path, key), "must lie from " + figure(min) + " to " + figure(max) + ", found " + it->dump());
    return fallback;
  }
  return f;
}

// Gives nothing both for an absent key and for a malformed one, but only the malformed one is
// reported. A caller's value_or therefore treats the two alike, and the recorded problem decides
// the outcome later.
std::optional<Vec2> optionalVec2(ContentReader& r, const json& o, const std::string& path, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  return readVec2(r, *it, P::child(path, key));
}

Color readColor(ContentReader& r, const json& o, const std::string& path, const char* key, Color fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  // Starts false so that a value that is not a string, which never reaches fromHex, is reported by
  // the same line as a badly written colour.
  bool ok = false;
  Color c = it->is_string() ? Color::fromHex(it->get<std::string>().c_str(), &ok) : fallback;
  if (!ok) r.problem(P::child(path, key), "expected a colour \"#rrggbb\", found " + P::describe(*it));
  return ok ? c : fallback;
}

int readInt(ContentReader& r, const json& o, const std::string& path, const char* key, int fallback,
            int min = INT32_MIN, int max = INT32_MAX) {
  // An absent key is settled here, so the reader's integer check only runs on a member that
  // exists.
  if (!o.contains(key)) return fallback;
  return r.integer(o, path, key, min, max).value_or(fallback);
}

// The fallback stands in for an absent or wrongly typed member only; a text that is present but
// empty is returned empty.
std::string readText(ContentReader& r, const json& o, const std::string& path, const char* key, std::string fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_string()) {
    r.problem(P::child(path, key), "expected a text, found " + P::describe(*it));
    return fallback;
  }
  return it->get<std::string>();
}

bool readBool(ContentReader& r, const json& o, const std::string& path, const char* key, bool fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  // Numbers are not converted: 0 or 1 in place of false or true is a problem.
  if (!it->is_boolean()) {
    r.problem(P::child(path, key), "expected true or false, found " + P::describe(*it));
    return fallback;
  }
  return it->get<bool>();
}

/// {"box": [w, h]}, {"roundedBox": [w, h], "corner": c}, {"circle": r}, {"capsule": [w, h]} or
/// {"polygon": [[x, y], ...]}.
std::optional<VehicleShape> readShape(ContentReader& r, const json& o, const std::string& path) {
  VehicleShape s;
  // Counts the shape keys present. The branches below are separate ifs, not an else chain, so that
  // a second shape in the same object is noticed instead of ignored.
  int found = 0;
  if (auto it = o.find("box"); it != o.end()) {
    ++found;
    s.kind = VehicleShapeKind::Box;
    if (auto v = readVec2(r, *it, P::child(path, "box"))) s.size = *v;
  }
  if (auto it = o.find("roundedBox"); it != o.end()) {
    ++found;
    s.kind = VehicleShapeKind::RoundedBox;
    if (auto v = readVec2(r, *it, P::child(path, "roundedBox"))) s.size = *v;
    // Needs the size read just above: without a "corner" the radius is a quarter of the shorter
    // side, so [2, 1] gives 0.25.
    s.corner = floatMember(r, o, path, "corner", std::min(s.size.x, s.size.y) * 0.25f, 0, kMaxReach);
  }
  if (auto it = o.find("capsule"); it != o.end()) {
    ++found;
    s.kind = VehicleShapeKind::Capsule;
    if (auto v = readVec2(r, *it, P::child(path, "capsule"))) s.size = *v;
  }
  if (auto it = o.find("circle"); it != o.end()) {
    ++found;
    s.kind = VehicleShapeKind::Circle;
    // Negative values pass this range so that the check at the end of the function can name the
    // real rule: -5 gets through here and is then reported as a radius that must be positive.
    s.radius = floatMember(r, o, path, "circle", 0.5f, -kMaxReach, kMaxReach);
  }
  if (auto it = o.find("polygon"); it != o.end()) {
    ++found;
    s.kind = VehicleShapeKind::Polygon;
    std::string pp = P::child(path, "polygon");
    if (!it->is_array() || it->size() < 3) {
      r.problem(pp, "expected at least three points");
    } else {
      // A point that cannot be read is left out but has been reported under its own index, so the
      // shortened polygon does not survive the parse.
      for (size_t i = 0; i < it->size(); ++i)
        if (auto v = readVec2(r, (*it)[i], P::child(pp, i))) s.points.push_back(*v);
    }
  }
  // With several shapes, s would hold a mix of them and the kind of the last one tested, so
  // nothing is returned. The size and radius checks below only report; the shape is still returned
  // and the reader's problem count rejects the vehicle.
  if (found != 1) {
    r.problem(path, "expected exactly one shape: box, roundedBox, capsule, circle or polygon");
    return std::nullopt;
  }
  if (s.kind != VehicleShapeKind::Polygon && s.kind != VehicleShapeKind::Circle && (s.size.x <= 0 || s.size.y <= 0))
    r.problem(path, "a shape's size must be positive");
  if (s.kind == VehicleShapeKind::Circle && s.radius <= 0) r.problem(P::child(path, "circle"), "a radius must be positive");
  return s;
}

/// Like the reader's own check, for members that include the shape keys.
void rejectUnknown(ContentReader& r, const json& o, const std::string& path, std::vector<std::string_view> known) {
  // Added to `known`, which is taken by value, so the caller's list is untouched. The views point
  // at string literals, which outlive every call.
  static const std::vector<std::string_view> shapeKeys = {"box", "roundedBox", "corner", "capsule", "circle", "polygon"};
  known.insert(known.end(), shapeKeys.begin(), shapeKeys.end());
  for (auto it = o.begin(); it != o.end(); ++it)
    if (std::find(known.begin(), known.end(), std::string_view(it.key())) == known.end())
      r.problem(P::child(path, it.key()), "unknown key");
}

std::optional<VehicleDecoration> readDecoration(ContentReader& r, const json& o, const std::string& path) {
  if (!r.expectObject(o, path)) return std::nullopt;
  rejectUnknown(r, o, path, {"at", "angle", "color", "order", "outline"});
  VehicleDecoration d;
  auto shape = readShape(r, o, path);
  // readShape has already reported why there is no shape, so the decoration is dropped without a
  // second message.
  if (!shape) return std::nullopt;
  d.shape = *shape;
  d.at = optionalVec2(r, o, path, "at").value_or(Vec2{});
  d.angle = floatMember(r, o, path, "angle", 0, -kAngle, kAngle);
  d.color = readColor(r, o, path, "color", Color::white());
  d.order = readInt(r, o, path, "order", 4, -1000, 1000);
  d.outline = readBool(r, o, path, "outline", true);
  return d;
}

// Returns nothing only when the value is not an object. After any other problem it reads on with
// fallbacks, so that the rest of the part is checked in the same pass.
std::optional<VehiclePartDef> readPart(ContentReader& r, const json& o, const std::string& path) {
  if (!r.expectObject(o, path)) return std::nullopt;
  rejectUnknown(r, o, path,
                {"name", "parent", "position", "angle", "mass", "color", "order", "drawn", "joint", "anchor",
                 "limits", "customItem", "bounciness", "friction", "decorations"});
  VehiclePartDef p;
  p.name = readText(r, o, path, "name", "");
  if (p.name.empty()) r.problem(P::child(path, "name"), "every part needs a name");
  p.parent = readText(r, o, path, "parent", "");
  p.position = optionalVec2(r, o, path, "position").value_or(Vec2{});
  p.angle = floatMember(r, o, path, "angle", 0, -kAngle, kAngle);
  // The lower bound lets zero and negative masses through to the next line, which gives the
  // clearer message. A mass of the wrong type falls back to 1 and is reported once.
  p.mass = floatMember(r, o, path, "mass", 1, -kAny, 1e6f);
  if (p.mass <= 0) r.problem(P::child(path, "mass"), "a mass must be positive");
  if (auto s = readShape(r, o, path)) p.shape = *s;
  p.color = readColor(r, o, path, "color", Color::white());
  p.order = readInt(r, o, path, "order", 3, -1000, 1000);
  p.drawn = readBool(r, o, path, "drawn", true);
  // The default depends on the parent, which must be read first: a part without a parent gets
  // "none", a part with one gets "fixed". An unknown word leaves p.joint as it was and is
  // reported.
  std::string joint = readText(r, o, path, "joint", p.parent.empty() ? "none" : "fixed");
  if (joint == "none")
    p.joint = VehicleJointKind::None;
  else if (joint == "fixed")
    p.joint = VehicleJointKind::Fixed;
  else if (joint == "hinge")
    p.joint = VehicleJointKind::Hinge;
  else
    r.problem(P::child(path, "joint"), "expected \"none\", \"fixed\" or \"hinge\", found \"" + joint + "\"");
  p.anchor = optionalVec2(r, o, path, "anchor");
  p.limits = optionalVec2(r, o, path, "limits");
  // readVec2 already limits both figures to 1000 either way; this narrows them to degrees. A limit
  // of -400 passes there and is caught here, while 1500 is refused there, leaves the limits unset
  // and gets no second message.
  if (p.limits && !(std::fabs(p.limits->x) <= 360 && std::fabs(p.limits->y) <= 360))
    r.problem(P::child(path, "limits"), "a hinge's limits are degrees from -360 to 360");
  p.customItem = readBool(r, o, path, "customItem", false);
  // The field is assigned only when the key is present, so an absent bounciness stays distinct
  // from a given 0. The same holds for friction below. An out-of-range figure is still stored, but
  // its problem rejects the vehicle.
  if (o.contains("bounciness")) {
    float b = floatMember(r, o, path, "bounciness", 0);
    if (b < 0 || b > 1) r.problem(P::child(path, "bounciness"), "expected a share from 0 to 1");
    p.bounciness = b;
  }
  if (o.contains("friction")) {
    float f = floatMember(r, o, path, "friction", 0);
    if (f < 0 || f > kMaxFriction) r.problem(P::child(path, "friction"), "expected a friction from 0 to 10");
    p.friction = f;
  }
  if (auto it = o.find("decorations"); it != o.end()) {
    std::string dp = P::child(path, "decorations");
    if (!it->is_array()) {
      r.problem(dp, "expected an array");
    } else {
      for (size_t i = 0; i < it->size(); ++i)
        if (auto d = readDecoration(r, (*it)[i], P::child(dp, i))) p.decorations.push_back(*d);
    }
  }
  return p;
}

// Fills `l` in place, with each field's current value as its own fallback, so an absent member
// keeps the default from LauncherDef. The vehicle's kind is not consulted: a Canon may carry
// flyForce without a problem.
void readLauncher(ContentReader& r, const json& o, const std::string& path, LauncherDef& l) {
  if (!r.expectObject(o, path)) return;
  r.rejectUnknownMembers(o, path,
                         {"shootForce", "bounceForce", "flyForce", "flyTime", "launchDuration", "launchForce",
                          "startpush", "endpush", "warheadPart", "blowForce", "blowRadius", "triggerForce",
                          "shootClip"});
  l.shootForce = floatMember(r, o, path, "shootForce", l.shootForce, 0, kForce);
  l.bounceForce = floatMember(r, o, path, "bounceForce", l.bounceForce, 0, kForce);
  l.flyForce = floatMember(r, o, path, "flyForce", l.flyForce, 0, kForce);
  l.flyTime = floatMember(r, o, path, "flyTime", l.flyTime, 0, kSeconds);
  l.launchDuration = floatMember(r, o, path, "launchDuration", l.launchDuration, 0, kSeconds);
  l.launchForce = floatMember(r, o, path, "launchForce", l.launchForce, 0, kForce);
  l.startpush = optionalVec2(r, o, path, "startpush").value_or(l.startpush);
  l.endpush = optionalVec2(r, o, path, "endpush").value_or(l.endpush);
  l.warheadPart = readText(r, o, path, "warheadPart", l.warheadPart);
  l.blastDef.blowForce = floatMember(r, o, path, "blowForce", l.blastDef.blowForce, 0, kForce);
  l.blastDef.blowRadius = floatMember(r, o, path, "blowRadius", l.blastDef.blowRadius, 0, kMaxReach);
  l.blastDef.triggerForce = floatMember(r, o, path, "triggerForce", l.blastDef.triggerForce, 0, kForce);
  l.shootClip = readText(r, o, path, "shootClip", l.shootClip);
}

}  // namespace

// Width and height of the shape before any part or decoration angle is applied. A circle of radius
// 0.5 gives (1, 1); a polygon gives the box around its points, so (-1, 0), (2, 0), (0, 3) gives
// (3, 3). That box need not be centred on the origin.
Vec2 VehicleShape::extent() const {
  switch (kind) {
    case VehicleShapeKind::Circle: return {radius * 2, radius * 2};
    case VehicleShapeKind::Polygon: {
      if (points.empty()) return {};
      Vec2 lo = points[0], hi = points[0];
      for (Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      }
      return hi - lo;
    }
    default: return size;
  }
}

// Searches in list order, so the first of two equal names wins. The pointer leads into `parts` and
// lasts only while that vector is not changed.
const VehiclePartDef* VehicleDef::part(const std::string& partName) const {
  for (const auto& p : parts)
    if (p.name == partName) return &p;
  return nullptr;
}

std::optional<VehicleDef> parseVehicle(const nlohmann::json& j, const std::string& file, ContentProblems& problems) {
  ContentReader r(file, problems);
  if (!r.expectObject(j, "")) return std::nullopt;
  r.rejectUnknownMembers(j, "",
                         {"comment", "id", "template", "kind", "name", "nameZH", "price", "prefix", "holdMultiple",
                          "breakForce", "breakTorque", "targetVelocity", "force", "engineClip", "engineVolume",
                          "hitSpeed", "linearDrag", "angularDrag", "launcher", "parts"});
  VehicleDef v;
  if (auto id = r.integer(j, "", "id")) v.id = *id;
  if (auto t = r.text(j, "", "template")) v.templateName = *t;
  static const std::map<std::string, VehicleKind> kinds = {{"Vehicle", VehicleKind::Vehicle},
                                                           {"Canon", VehicleKind::Canon},
                                                           {"BouncyBall", VehicleKind::BouncyBall},
                                                           {"UFO", VehicleKind::UFO},
                                                           {"FireworkMissile", VehicleKind::FireworkMissile}};
  std::string kind = readText(r, j, "", "kind", "Vehicle");
  // Names match exactly, including case: "ufo" is a problem, while an absent kind means Vehicle.
  if (auto it = kinds.find(kind); it != kinds.end())
    v.kind = it->second;
  else
    r.problem("/kind", "expected Vehicle, Canon, BouncyBall, UFO or FireworkMissile, found \"" + kind + "\"");
  v.name = readText(r, j, "", "name", "");
  // Must follow the read of `name`, which serves as the fallback for an absent nameZH.
  v.nameZH = readText(r, j, "", "nameZH", v.name);
  v.price = readInt(r, j, "", "price", 0, 0);
  if (auto p = r.text(j, "", "prefix")) v.prefix = *p;
  v.holdMultiple = readInt(r, j, "", "holdMultiple", 1, 0, 100000);
  v.breakForce = floatMember(r, j, "", "breakForce", v.breakForce, 0, kForce);
  v.breakTorque = floatMember(r, j, "", "breakTorque", v.breakTorque, 0, kForce);
  // Signed, unlike the forces around it: a negative wheel speed drives towards +x.
  v.targetVelocity = floatMember(r, j, "", "targetVelocity", 0, -1e6f, 1e6f);
  v.force = floatMember(r, j, "", "force", 0, 0, kForce);
  v.engineClip = readText(r, j, "", "engineClip", "");
  v.engineVolume = floatMember(r, j, "", "engineVolume", v.engineVolume, 0, 1);
  v.hitSpeed = floatMember(r, j, "", "hitSpeed", v.hitSpeed, 0, 1e6f);
  v.linearDrag = floatMember(r, j, "", "linearDrag", v.linearDrag, 0, 1000);
  v.angularDrag = floatMember(r, j, "", "angularDrag", v.angularDrag, 0, 1000);
  if (auto it = j.find("launcher"); it != j.end()) readLauncher(r, *it, "/launcher", v.launcher);
  if (const json* parts = r.array(j, "", "parts")) {
    for (size_t i = 0; i < parts->size(); ++i)
      if (auto p = readPart(r, (*parts)[i], P::child("/parts", i))) v.parts.push_back(std::move(*p));
    // Also reached when the array has entries but none of them was an object.
    if (v.parts.empty()) r.problem("/parts", "a vehicle needs at least one part");
  }
  // Parents come before their children, so the first part is the first rigid body the vehicle finds.
  for (size_t i = 0; i < v.parts.size(); ++i) {
    const VehiclePartDef& p = v.parts[i];
    std::string path = P::child(P::child("/parts", i), "parent");
    if (p.parent.empty()) continue;
    // Only the parts before index i are searched, so a part can name neither itself nor a later
    // one, which rules out cycles. For "body" followed by "wheel" with parent "body", i = 1
    // searches just "body" and finds it; in the reverse order i = 0 searches an empty range and
    // the parent is reported.
    auto it = std::find_if(v.parts.begin(), v.parts.begin() + static_cast<long>(i),
                           [&](const VehiclePartDef& q) { return q.name == p.parent; });
    if (it == v.parts.begin() + static_cast<long>(i)) r.problem(path, "no earlier part is named \"" + p.parent + "\"");
  }
  // Vehicle pushes its first part and takes the engine sound from it. A parent here is also
  // reported by the loop above, since no part comes earlier.
  if (!v.parts.empty() && !v.parts.front().parent.empty()) r.problem("/parts/0", "the first part must be a root part");
  // Runs after the parts are read because it looks the name up among them. An empty name passes,
  // and other kinds are not checked.
  if (v.kind == VehicleKind::FireworkMissile && !v.launcher.warheadPart.empty() && !v.part(v.launcher.warheadPart))
    r.problem("/launcher/warheadPart", "no part is named \"" + v.launcher.warheadPart + "\"");
  // The gate for all the fallbacks above: values put in place of bad ones never reach the caller,
  // who gets a complete definition or none.
  if (r.problemCount() > 0) return std::nullopt;
  return v;
}

}  // namespace tumble
