// Reading and checking of a level file (content/levels/<template>.json) and of the hazards list
// that level files and prop files share: every problem is reported as "file: JSON path: what is
// wrong", and a file with any problem builds no level.
#include <cmath>

#include "game/data/Catalogue.h"
#include "game/data/ContentLimits.h"
#include "game/data/ContentReader.h"
#include "game/levels/LevelTemplates.h"

namespace tumble {

using nlohmann::json;
using contentlimits::kAngle;
using contentlimits::kAny;
using contentlimits::kCoordinate;
using contentlimits::kForce;
using contentlimits::kSeconds;

namespace {
/// A coordinate of the level, within the reach of the map.
bool onTheMap(float v) { return std::fabs(v) <= kCoordinate; }
}  // namespace

// Tests shape before range, so an array of the wrong length or with a non-number in it never
// reaches the conversion to float. Each refusal records its problem here, so a caller needs only
// to look whether the result is empty.
std::optional<Vec2> readPoint(ContentReader& r, const json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    r.problem(path, "expected a point [x, y], found " + ContentReader::describe(value));
    return std::nullopt;
  }
  Vec2 p{value[0].get<float>(), value[1].get<float>()};
  // The limit itself is allowed on both sides. The message spells the figure out, so it has to
  // change together with kCoordinate.
  if (!onTheMap(p.x) || !onTheMap(p.y)) {
    r.problem(path, "each coordinate must lie from -100000 to 100000, found " + value.dump());
    return std::nullopt;
  }
  return p;
}

namespace {

// For members an object must have. An empty result stands for both an absent member and a
// malformed point; callers either stop or keep a default, and add no message of their own.
std::optional<Vec2> pointMember(ContentReader& r, const json& obj, const std::string& path, const char* key) {
  const json* v = r.member(obj, path, key);
  return v ? readPoint(r, *v, ContentReader::child(path, key)) : std::nullopt;
}

/// Optional members of one JSON object, each checked and left at its default when absent.
struct Fields {
  // All three are references, so a Fields must not outlive the JSON object and the path string it
  // was made from. The readers here build it on the stack from their own parameters or locals.
  ContentReader& r;
  const json& obj;
  const std::string& path;

  bool has(const char* key) const { return obj.contains(key); }
  // Both bounds are inclusive, and `out` is written only once every test has passed. An absent or
  // refused member therefore leaves the value the caller put there, and a caller that must know
  // about a refusal compares problemCount() before and after.
  void number(const char* key, float& out, float min = -kAny, float max = kAny) {
    if (!has(key)) return;
    const json& v = obj[key];
    std::string at = ContentReader::child(path, key);
    if (!v.is_number()) return r.problem(at, "expected a number, found " + ContentReader::describe(v));
    // The bounds are tested on the narrowed float, the value that gets stored, while the messages
    // quote the number as the file has it.
    float f = v.get<float>();
    if (f < min) return r.problem(at, "must be at least " + ContentReader::figure(min) + ", found " + v.dump());
    if (f > max) return r.problem(at, "must be at most " + ContentReader::figure(max) + ", found " + v.dump());
    out = f;
  }
  void integer(const char* key, int& out, int min, int max) {
    // The presence test comes first because the same r.integer also reads members that are
    // required, such as the `count` of stairs; here an absent member just keeps its default.
    if (!has(key)) return;
    if (auto v = r.integer(obj, path, key, min, max)) out = *v;
  }
  void flag(const char* key, bool& out) {
    if (!has(key)) return;
    if (obj[key].is_boolean()) out = obj[key].get<bool>();
    else r.problem(ContentReader::child(path, key), "expected true or false, found " + ContentReader::describe(obj[key]));
  }
  void point(const char* key, Vec2& out) {
    if (!has(key)) return;
    if (auto p = readPoint(r, obj[key], ContentReader::child(path, key))) out = *p;
  }
  /// A point with both coordinates above 0.
  void extent(const char* key, Vec2& out) {
    // Zero is refused as well as negative values, so an area read through here has some width and
    // height whenever the file gives one.
    if (!has(key)) return;
    auto p = readPoint(r, obj[key], ContentReader::child(path, key));
    if (!p) return;
    if (p->x <= 0 || p->y <= 0) return r.problem(ContentReader::child(path, key), "needs a positive width and height");
    out = *p;
  }
};

// Names must match exactly, capitals included. The message in readMission lists the same names, so
// a new mission type has to be added in both places.
std::optional<MissionType> missionTypeFromName(const std::string& s) {
  if (s == "None") return MissionType::None;
  if (s == "Score") return MissionType::Score;
  if (s == "ScoreWithVehicle") return MissionType::ScoreWithVehicle;
  return std::nullopt;
}

// Each member is checked on its own, so one pass can report several problems. `out` may then be
// partly filled, which does no harm because readLevel returns no level once a problem has been
// counted.
void readMission(ContentReader& r, const json& m, const std::string& path, UnlockMission& out) {
  if (!r.expectObject(m, path)) return;
  r.rejectUnknownMembers(m, path, {"type", "amount", "requireTime", "unlockType", "unlockSID"});
  if (auto t = r.text(m, path, "type")) {
    if (auto mt = missionTypeFromName(*t))
      out.missionType = *mt;
    else
      r.problem(ContentReader::child(path, "type"), "expected None, Score or ScoreWithVehicle, found \"" + *t + "\"");
  }
  if (auto a = r.integer(m, path, "amount", 0)) out.amount = *a;
  if (auto t = r.integer(m, path, "requireTime", 1)) out.requireTime = *t;
  if (auto u = r.text(m, path, "unlockType")) {
    auto type = shopTypeFromName(*u);
    if (type)
      out.unlockType = *type;
    else
      r.problem(ContentReader::child(path, "unlockType"), "expected DOLL, VEHICLE, KIT, PROP, COIN or LEVEL");
  }
  if (auto s = r.integer(m, path, "unlockSID", 0)) out.unlockSID = *s;
}

// Shared by plain boxes, conveyors and lava. The last two check their own member lists first and
// pass `checkKeys` as false: a conveyor's "speed" would be refused by the list here, and another
// unknown member would be looked at twice.
bool readBox(ContentReader& r, const json& box, const std::string& bp, TerrainPiece& t, bool checkKeys = true) {
  if (!r.expectObject(box, bp)) return false;
  if (checkKeys) r.rejectUnknownMembers(box, bp, {"center", "size", "angle"});
  auto c = pointMember(r, box, bp, "center");
  auto s = pointMember(r, box, bp, "size");
  if (!c || !s) return false;
  if (s->x <= 0 || s->y <= 0) {
    r.problem(ContentReader::child(bp, "size"), "a box needs a positive width and height");
    return false;
  }
  t.center = *c;
  t.size = *s;
  // A refused angle keeps the default and the box still counts as read; the recorded problem is
  // what stops the level from being built.
  if (box.contains("angle")) {
    Fields{r, box, bp}.number("angle", t.angle, -kAngle, kAngle);
  }
  return true;
}

/// A box whose top is a belt running at `speed` (default 6 units/s, -100 to 100; negative runs left).
bool readConveyor(ContentReader& r, const json& box, const std::string& bp, TerrainPiece& t) {
  if (!r.expectObject(box, bp)) return false;
  r.rejectUnknownMembers(box, bp, {"center", "size", "angle", "speed"});
  t.surface = TerrainSurface::Conveyor;
  // Set before reading, because Fields::number leaves the value alone when "speed" is absent.
  t.speed = 6;
  // Fields::number returns nothing, so the count shows whether a value was refused. readBox runs
  // before the comparison on the return line, so a bad angle makes the conveyor fail as well as a
  // bad speed.
  size_t before = r.problemCount();
  Fields{r, box, bp}.number("speed", t.speed, -100, 100);
  return readBox(r, box, bp, t, false) && r.problemCount() == before;
}

/// A box of molten rock.
bool readLava(ContentReader& r, const json& box, const std::string& bp, TerrainPiece& t) {
  if (!r.expectObject(box, bp)) return false;
  r.rejectUnknownMembers(box, bp, {"center", "size", "angle"});
  t.surface = TerrainSurface::Lava;
  return readBox(r, box, bp, t, false);
}

bool readPolygon(ContentReader& r, const json& pts, const std::string& pp, TerrainPiece& t) {
  if (!pts.is_array() || pts.size() < 3) {
    r.problem(pp, "a polygon needs at least three points");
    return false;
  }
  if (!r.withinLimit(pts, pp, contentlimits::kPolygonPoints, "corners")) return false;
  t.isBox = false;
  // The loop carries on after a bad corner so that all of them are reported in one go. The points
  // gathered by then are incomplete, and the false result keeps the caller from adding the piece.
  bool good = true;
  for (size_t k = 0; k < pts.size(); ++k) {
    auto pt = readPoint(r, pts[k], ContentReader::child(pp, k));
    if (!pt) good = false;
    else t.points.push_back(*pt);
  }
  return good;
}

/// A wedge from `from` up (or down) to `to` over solid ground down to `base`.
void readRamp(ContentReader& r, const json& ramp, const std::string& p, std::vector<TerrainPiece>& out) {
  // Builds one polygon, counter-clockwise from the bottom left. From [0, 2] to [4, 5] over base 0
  // gives (0,0), (4,0), (4,5), (0,2).
  if (!r.expectObject(ramp, p)) return;
  r.rejectUnknownMembers(ramp, p, {"from", "to", "base"});
  auto from = pointMember(r, ramp, p, "from");
  auto to = pointMember(r, ramp, p, "to");
  const json* base = r.member(ramp, p, "base");
  if (!from || !to || !base) return;
  if (!base->is_number() || !onTheMap(base->get<float>()))
    return r.problem(ContentReader::child(p, "base"), "expected a coordinate from -100000 to 100000");
  float b = base->get<float>();
  // Equal x is refused too, as the wedge would have no width.
  if (to->x <= from->x) return r.problem(p, "a ramp runs from left to right: \"to\" needs a larger x than \"from\"");
  // One end may touch the base, which makes a triangle, but not both: the shape would then have no
  // area.
  if (from->y < b || to->y < b || (from->y == b && to->y == b))
    return r.problem(ContentReader::child(p, "base"), "the base must lie below the ramp's top");
  TerrainPiece t;
  t.isBox = false;
  t.points = {{from->x, b}, {to->x, b}, *to, *from};
  // An end lying on the base coincides with the bottom corner below it, so that corner is left out
  // to avoid an edge of no length. From [0, 0] to [4, 3] over base 0 becomes (0,0), (4,0), (4,3).
  // Exact comparison works because both values come unchanged from the file, and at most one of
  // these two lines applies since the case of both was refused above.
  if (from->y == b) t.points = {{from->x, b}, {to->x, b}, *to};
  if (to->y == b) t.points = {{from->x, b}, {to->x, b}, *from};
  out.push_back(std::move(t));
}

/// Steps of equal width and rise from `start` (the top left corner of the first), each a block
/// down to `base`; a negative rise goes down.
void readStairs(ContentReader& r, const json& s, const std::string& p, std::vector<TerrainPiece>& out) {
  // Every step becomes its own upright box. Start [0, 2], step [1.5, 0.5], count 3 and base 0 give
  // tops at 2, 2.5 and 3, centres at x 0.75, 2.25 and 3.75, and heights equal to the tops.
  if (!r.expectObject(s, p)) return;
  r.rejectUnknownMembers(s, p, {"start", "step", "count", "base"});
  auto start = pointMember(r, s, p, "start");
  auto step = pointMember(r, s, p, "step");
  auto count = r.integer(s, p, "count", 1, 200);
  const json* base = r.member(s, p, "base");
  if (!start || !step || !count || !base) return;
  if (!base->is_number() || !onTheMap(base->get<float>()))
    return r.problem(ContentReader::child(p, "base"), "expected a coordinate from -100000 to 100000");
  // Only the width is tested: a rise of 0 is allowed and gives a flat row of blocks.
  if (step->x <= 0) return r.problem(ContentReader::child(p, "step"), "a step needs a positive width");
  float b = base->get<float>();
  for (int i = 0; i < *count; ++i) {
    float top = start->y + step->y * static_cast<float>(i);
    // Tested for each step because a negative rise can sink below the base part of the way along.
    // From a top of 2 with a rise of -0.5 over base 0, the fifth step would have height 0 and is
    // refused. The steps already added stay in `out`, but the problem keeps the level from being
    // built.
    if (top <= b) return r.problem(ContentReader::child(p, "base"), "every step must stand above the base");
    TerrainPiece t;
    t.center = {start->x + step->x * (static_cast<float>(i) + 0.5f), (top + b) * 0.5f};
    t.size = {step->x, top - b};
    out.push_back(t);
  }
}

/// A curved track: a ring segment round `center` from angle `from` to `to` (degrees,
/// counter-clockwise from +x), riding surface at `radius`, `thickness` deep outwards, cut into
/// `segments` convex pieces. 180 to 360 is a half-pipe; 270 to 510 a curl that turns riders over.
void readArc(ContentReader& r, const json& a, const std::string& p, std::vector<TerrainPiece>& out) {
  if (!r.expectObject(a, p)) return;
  r.rejectUnknownMembers(a, p, {"center", "radius", "thickness", "from", "to", "segments"});
  auto center = pointMember(r, a, p, "center");
  float radius = 0, thickness = 1, from = 0, to = 0;
  int segments = 12;
  Fields f{r, a, p};
  // Fields treats members as optional, so the three without a sensible default are asked for here.
  // "thickness" and "segments" may be left out and stay at 1 and 12.
  if (!a.contains("radius") || !a.contains("from") || !a.contains("to")) {
    r.problem(p, "an arc needs \"radius\", \"from\" and \"to\"");
    return;
  }
  // Taken after the centre was read, so a bad centre does not show in this count; that is why
  // `center` is tested separately below.
  size_t before = r.problemCount();
  f.number("radius", radius, 0.5f, kCoordinate);
  f.number("thickness", thickness, 0.1f, kCoordinate);
  f.number("from", from, -kAngle, kAngle);
  f.number("to", to, -kAngle, kAngle);
  f.integer("segments", segments, 1, 128);
  if (!center || r.problemCount() != before) return;
  // The angles need not lie within one turn, only their difference: 270 to 510 spans 240 degrees
  // and passes. More than 360 would lay pieces over each other.
  if (to <= from || to - from > 360) return r.problem(p, "\"to\" must be above \"from\", by at most 360 degrees");
  float outer = radius + thickness;
  for (int i = 0; i < segments; ++i) {
    // From 180 to 360 in 12 segments, each piece spans 15 degrees and the first runs from 180 to
    // 195. The end of one piece and the start of the next come from the same formula, so
    // neighbours meet at the same corners without a gap.
    float a0 = (from + (to - from) * static_cast<float>(i) / static_cast<float>(segments)) * kDeg2Rad;
    float a1 = (from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(segments)) * kDeg2Rad;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    TerrainPiece t;
    t.isBox = false;
    // The riding surface is the straight line between two points on the circle, so it cuts
    // slightly inside it. At radius 10 with 15 degree pieces, the middle of each lies about 9.91
    // from the centre; more segments make the track rounder.
    t.points = {*center + d0 * radius, *center + d1 * radius, *center + d1 * outer, *center + d0 * outer};
    out.push_back(std::move(t));
  }
}

// Turns each entry of the list into one or more pieces. Boxes, polygons, conveyors and lava fill
// the local `t` and are added only when their reader succeeds; ramps, stairs and arcs add to `out`
// themselves.
void readTerrain(ContentReader& r, const json& list, const std::string& path, std::vector<TerrainPiece>& out) {
  if (!r.withinLimit(list, path, contentlimits::kTerrainPieces, "pieces of terrain")) return;
  for (size_t i = 0; i < list.size(); ++i) {
    std::string p = ContentReader::child(path, i);
    const json& piece = list[i];
    if (!r.expectObject(piece, p)) continue;
    r.rejectUnknownMembers(piece, p, {"box", "polygon", "ramp", "stairs", "arc", "conveyor", "lava"});
    TerrainPiece t;
    // Remembers where this entry's pieces begin, as one entry can make many.
    size_t first = out.size();
    if (piece.contains("box")) {
      if (readBox(r, piece["box"], ContentReader::child(p, "box"), t)) out.push_back(std::move(t));
    } else if (piece.contains("polygon")) {
      if (readPolygon(r, piece["polygon"], ContentReader::child(p, "polygon"), t)) out.push_back(std::move(t));
    } else if (piece.contains("ramp")) {
      readRamp(r, piece["ramp"], ContentReader::child(p, "ramp"), out);
    } else if (piece.contains("stairs")) {
      readStairs(r, piece["stairs"], ContentReader::child(p, "stairs"), out);
    } else if (piece.contains("arc")) {
      readArc(r, piece["arc"], ContentReader::child(p, "arc"), out);
    } else if (piece.contains("conveyor")) {
      if (readConveyor(r, piece["conveyor"], ContentReader::child(p, "conveyor"), t)) out.push_back(std::move(t));
    } else if (piece.contains("lava")) {
      if (readLava(r, piece["lava"], ContentReader::child(p, "lava"), t)) out.push_back(std::move(t));
    } else {
      r.problem(p, "a terrain piece is a \"box\", \"polygon\", \"ramp\", \"stairs\", \"arc\", \"conveyor\" or "
                   "\"lava\"");
    }
    // Ties each piece back to its place in the file's list. If entry 0 is a box and entry 1 is
    // stairs of three steps, pieces 1 to 3 all get entry 1. An entry that added nothing skips the
    // loop.
    for (size_t k = first; k < out.size(); ++k) out[k].entry = i;
  }
  // The check at the top counts entries, this one the pieces made from them: a single entry can
  // yield up to 200 steps or 128 arc segments, so a short list may still go over.
  if (out.size() > contentlimits::kTerrainPieces)
    r.problem(path, "makes " + std::to_string(out.size()) + " pieces of terrain (stairs and arcs are cut into pieces), "
                    "more than the " + std::to_string(contentlimits::kTerrainPieces) + " a level may hold");
}

// A new kind needs its name here, in the message of readHazard, and a case in the switch there
// that names its members.
std::optional<LevelHazard::Kind> hazardKind(const std::string& s) {
  using K = LevelHazard::Kind;
  if (s == "saw") return K::Saw;
  if (s == "piston") return K::Piston;
  if (s == "arrowShower") return K::ArrowShower;
  if (s == "meteorShower") return K::MeteorShower;
  if (s == "slowTime") return K::SlowTime;
  if (s == "explosive") return K::Explosive;
  if (s == "bumper") return K::Bumper;
  if (s == "steam") return K::Steam;
  if (s == "arrowTurret") return K::ArrowTurret;
  if (s == "bladeTurret") return K::BladeTurret;
  if (s == "bouncingBall") return K::BouncingBall;
  if (s == "boxing") return K::Boxing;
  return std::nullopt;
}

// The members both turrets share. Defaults are whatever `t` holds on entry, so a caller wanting
// another default sets it before the call.
void readTurret(Fields& f, TurretDef& t) {
  f.number("delayShoot", t.delayShoot, 0.01f, kSeconds);
  f.point("triggerCenter", t.triggerCenter);
  f.extent("triggerSize", t.triggerSize);
}

}  // namespace

// Adds one hazard to `out`, or nothing if any problem is counted on the way. Without a known type
// it stops early, since the type decides which members are allowed; a bad "at" does not stop it,
// so the remaining members are still checked and reported.
void readHazard(ContentReader& r, const json& h, const std::string& p, std::vector<LevelHazard>& out) {
  if (!r.expectObject(h, p)) return;
  size_t before = r.problemCount();
  auto type = r.text(h, p, "type");
  auto at = pointMember(r, h, p, "at");
  if (!type) return;
  auto kind = hazardKind(*type);
  if (!kind) {
    r.problem(ContentReader::child(p, "type"), "expected saw, piston, arrowShower, meteorShower, slowTime, explosive, "
                                                "bumper, steam, arrowTurret, bladeTurret, bouncingBall or boxing, "
                                                "found \"" + *type + "\"");
    return;
  }
  LevelHazard z;
  z.kind = *kind;
  Fields f{r, h, p};
  using K = LevelHazard::Kind;
  switch (*kind) {
    case K::Saw:
      r.rejectUnknownMembers(h, p, {"type", "at", "radius", "rotateSide", "rotateSpeed", "torqueHit"});
      f.number("radius", z.saw.radius, 0.2f, 20);
      // Accepts -1, 0 and 1.
      f.integer("rotateSide", z.saw.rotateSide, -1, 1);
      f.number("rotateSpeed", z.saw.rotateSpeed, 0, 100000);
      f.number("torqueHit", z.saw.torqueHit, 0, kForce);
      break;
    case K::Piston:
      r.rejectUnknownMembers(h, p, {"type", "at", "angle", "amount", "time", "delay", "random", "width"});
      f.number("angle", z.piston.angle, -kAngle, kAngle);
      f.number("amount", z.piston.amount, 0.1f, 50);
      f.number("time", z.piston.time, 0.05f, kSeconds);
      f.number("delay", z.piston.delay, 0, kSeconds);
      f.flag("random", z.piston.random);
      f.number("width", z.piston.width, 0.2f, 40);
      break;
    case K::ArrowShower:
      r.rejectUnknownMembers(h, p, {"type", "at", "angle", "arrowCount", "delayShoot", "shootRange", "triggerCenter",
                                    "triggerSize"});
      f.number("angle", z.arrowShower.angle, -kAngle, kAngle);
      f.integer("arrowCount", z.arrowShower.arrowCount, 1, 100);
      f.number("delayShoot", z.arrowShower.delayShoot, 0.01f, kSeconds);
      f.number("shootRange", z.arrowShower.shootRange, 0, 1000);
      f.point("triggerCenter", z.arrowShower.triggerCenter);
      f.extent("triggerSize", z.arrowShower.triggerSize);
      break;
    case K::MeteorShower:
      r.rejectUnknownMembers(h, p, {"type", "at", "boundLeft", "boundRight", "numSpawn"});
      f.number("boundLeft", z.meteorShower.boundLeft, -kCoordinate, kCoordinate);
      f.number("boundRight", z.meteorShower.boundRight, -kCoordinate, kCoordinate);
      f.integer("numSpawn", z.meteorShower.numSpawn, 1, 10);
      // Compared after both were read, so a file that gives only one bound is still held against
      // the default of the other. Equal bounds pass.
      if (z.meteorShower.boundRight < z.meteorShower.boundLeft)
        r.problem(ContentReader::child(p, "boundRight"), "must not lie left of \"boundLeft\"");
      break;
    case K::SlowTime:
      r.rejectUnknownMembers(h, p, {"type", "at", "size"});
      f.extent("size", z.size);
      break;
    case K::Explosive:
      r.rejectUnknownMembers(h, p, {"type", "at", "size"});
      // The file gives one number for a square, unlike the [width, height] pair of slowTime:
      // "size": 2 is stored as {2, 2}. `s` starts at the same 1.4, so a refused number leaves the
      // default square.
      z.size = {1.4f, 1.4f};
      if (h.contains("size")) {
        float s = 1.4f;
        f.number("size", s, 0.3f, 5);
        z.size = {s, s};
      }
      break;
    case K::Bumper:
      r.rejectUnknownMembers(h, p, {"type", "at", "radius", "force"});
      f.number("radius", z.bumper.radius, 0.2f, 20);
      f.number("force", z.bumper.force, 0, kForce);
      break;
    case K::Steam:
      r.rejectUnknownMembers(h, p, {"type", "at", "angle", "windForce", "height", "width"});
      f.number("angle", z.steam.angle, -kAngle, kAngle);
      f.number("windForce", z.steam.windForce, 0, kForce);
      f.number("height", z.steam.height, 0.5f, 100);
      f.number("width", z.steam.width, 0.2f, 40);
      break;
    case K::ArrowTurret:
      r.rejectUnknownMembers(h, p, {"type", "at", "delayShoot", "triggerCenter", "triggerSize"});
      readTurret(f, z.turret);
      break;
    case K::BladeTurret:
      r.rejectUnknownMembers(h, p, {"type", "at", "delayShoot", "arrowCount", "triggerCenter", "triggerSize"});
      // Must come before readTurret, which would otherwise have its value from the file
      // overwritten. The arrow turret keeps the default of TurretDef instead.
      z.turret.delayShoot = 0.35f;
      readTurret(f, z.turret);
      f.integer("arrowCount", z.turret.arrowCount, 1, 100);
      break;
    case K::BouncingBall:
      r.rejectUnknownMembers(h, p, {"type", "at", "radius", "mass", "force"});
      f.number("radius", z.ball.radius, 0.2f, 20);
      f.number("mass", z.ball.mass, 0.01f, 1000);
      f.number("force", z.ball.force, 0, kForce);
      break;
    case K::Boxing:
      r.rejectUnknownMembers(h, p, {"type", "at", "punchForce", "reach", "triggerCenter", "triggerSize"});
      f.number("punchForce", z.boxing.punchForce, 0, kForce);
      f.number("reach", z.boxing.reach, 0, 20);
      f.point("triggerCenter", z.boxing.triggerCenter);
      f.extent("triggerSize", z.boxing.triggerSize);
      break;
  }
  // The single gate for all kinds: `z` may hold a mix of read values and defaults by now, and is
  // kept only if nothing was refused.
  if (!at || r.problemCount() != before) return;
  z.at = *at;
  out.push_back(z);
}

namespace {

// The number of groups is fixed and their order in the file is kept in `out`. A faulty group or
// obstacle is skipped and the rest are still read, so that their problems are reported too.
void readObstacles(ContentReader& r, const json& groups, const std::string& path,
                   std::array<std::vector<ObstacleDef>, 3>& out) {
  if (!groups.is_array() || groups.size() != 3) {
    r.problem(path, "expected three groups of obstacles, found " + ContentReader::describe(groups) +
                        (groups.is_array() ? " of " + std::to_string(groups.size()) : ""));
    return;
  }
  for (size_t g = 0; g < 3; ++g) {
    std::string gp = ContentReader::child(path, g);
    if (!groups[g].is_array()) {
      r.problem(gp, "expected an array of obstacles");
      continue;
    }
    if (!r.withinLimit(groups[g], gp, contentlimits::kObstaclesPerGroup, "obstacles")) continue;
    for (size_t i = 0; i < groups[g].size(); ++i) {
      std::string p = ContentReader::child(gp, i);
      const json& o = groups[g][i];
      if (!r.expectObject(o, p)) continue;
      r.rejectUnknownMembers(o, p, {"kind", "radius", "size"});
      ObstacleDef d;
      Fields f{r, o, p};
      auto kind = r.text(o, p, "kind");
      if (!kind) continue;
      // "radius" matters only for a hexagon and "size" only for a block. Both names pass the
      // member check for either kind, but the one that does not apply is not read.
      if (*kind == "hexagon") {
        d.hexagon = true;
        f.number("radius", d.radius, 0.2f, 20);
      } else if (*kind == "block") {
        d.hexagon = false;
        f.extent("size", d.size);
      } else {
        r.problem(ContentReader::child(p, "kind"), "expected hexagon or block, found \"" + *kind + "\"");
        continue;
      }
      out[g].push_back(d);
    }
  }
}

// Reads every section even after a problem, leaving defaults where something was refused, and
// decides only at the end whether the level may be used. One run can thus list the problems of the
// whole file.
std::optional<LevelDefinition> readLevel(ContentReader& r, const json& doc) {
  const std::string root;
  if (!r.expectObject(doc, "/")) return std::nullopt;
  // The end result depends on the difference from this count, so problems counted earlier do not
  // matter.
  size_t before = r.problemCount();
  r.rejectUnknownMembers(doc, root, {"vehicleSpawn", "noVehicleSpawn", "xBound", "yBound", "mission", "terrain",
                                     "placers", "background", "theme", "hazards", "obstacles"});
  LevelDefinition def;
  if (auto p = pointMember(r, doc, root, "vehicleSpawn")) def.vehicleSpawn = *p;
  if (auto p = pointMember(r, doc, root, "noVehicleSpawn")) def.noVehicleSpawn = *p;
  if (auto p = pointMember(r, doc, root, "xBound")) def.xBound = *p;
  if (auto p = pointMember(r, doc, root, "yBound")) def.yBound = *p;
  // These two Vec2 are ranges, not points: x holds the minimum and y the maximum. Equal values
  // pass.
  if (def.xBound.y < def.xBound.x) r.problem("/xBound", "the bounds are [min, max]");
  if (def.yBound.y < def.yBound.x) r.problem("/yBound", "the bounds are [min, max]");
  if (const json* m = r.object(doc, root, "mission")) readMission(r, *m, "/mission", def.mission);
  if (const json* t = r.array(doc, root, "terrain")) {
    readTerrain(r, *t, "/terrain", def.terrain);
    // The doll would fall for ever and the run end only at its time limit.
    if (t->empty()) r.problem("/terrain", "a level needs at least one piece of terrain");
  }
  if (const json* placers = doc.contains("placers") ? &doc["placers"] : nullptr) {
    if (!placers->is_array()) {
      r.problem("/placers", "expected an array of points");
    } else if (r.withinLimit(*placers, "/placers", contentlimits::kPlacers, "placers")) {
      for (size_t i = 0; i < placers->size(); ++i)
        if (auto p = readPoint(r, (*placers)[i], ContentReader::child("/placers", i))) def.placers.push_back(*p);
    }
  }
  if (doc.contains("background")) {
    // Stays false when the member is not a string, so that case and an unreadable colour both end
    // in the message below. The white in the other branch only fills the expression and is not
    // stored.
    bool ok = false;
    Color c = doc["background"].is_string() ? Color::fromHex(doc["background"].get<std::string>().c_str(), &ok)
                                            : Color::white();
    if (ok)
      def.background = c;
    else
      r.problem("/background", "expected a colour \"#rrggbb\"");
  }
  // Has to follow the background, from which the plain theme is made. It stays in place when the
  // file has no theme or the theme cannot be read.
  def.theme = plainTheme(def.background);
  if (doc.contains("theme"))
    if (auto theme = readLevelTheme(r, doc["theme"], "/theme", def.background)) def.theme = *theme;
  if (doc.contains("hazards")) {
    if (!doc["hazards"].is_array())
      r.problem("/hazards", "expected an array of hazards");
    else if (r.withinLimit(doc["hazards"], "/hazards", contentlimits::kLevelHazards, "hazards"))
      for (size_t i = 0; i < doc["hazards"].size(); ++i)
        readHazard(r, doc["hazards"][i], ContentReader::child("/hazards", i), def.hazards);
  }
  if (doc.contains("obstacles")) readObstacles(r, doc["obstacles"], "/obstacles", def.obstacles);
  if (r.problemCount() != before) return std::nullopt;
  return def;
}

}  // namespace

std::optional<LevelDefinition> readLevelFile(const LevelEntry& entry, const std::filesystem::path& contentDir,
                                             ContentProblems& problems) {
  // The same relative name locates the file under `contentDir` and stands in front of its
  // problems.
  std::string file = "levels/" + entry.templateName + ".json";
  return readLevelFileAt(contentDir / file, file, problems);
}

std::optional<LevelDefinition> readShowcaseFile(const std::filesystem::path& contentDir, ContentProblems& problems) {
  std::string file = std::string("levels/") + kShowcase + ".json";
  // With an error code, exists() does not throw; a path that cannot be examined counts as absent.
  std::error_code ec;
  // Content without one shows the menu over a plain floor.
  if (!std::filesystem::exists(contentDir / file, ec)) return std::nullopt;
  // An empty result thus has two meanings: no such file, which adds no problem, or a file that
  // could not be used.
  return readLevelFileAt(contentDir / file, file, problems);
}

std::optional<LevelDefinition> readLevelFileAt(const std::filesystem::path& path, const std::string& shownAs,
                                               ContentProblems& problems) {
  ContentReader reader(shownAs, problems);
  auto doc = reader.readFile(path);
  return doc ? readLevel(reader, *doc) : std::nullopt;
}

// Puts text already in memory through the same checks as a file; `shownAs` takes the place of the
// file name in the problems.
std::optional<LevelDefinition> readLevelText(std::string_view text, const std::string& shownAs,
                                             ContentProblems& problems) {
  ContentReader reader(shownAs, problems);
  auto doc = reader.parse(text);
  return doc ? readLevel(reader, *doc) : std::nullopt;
}

}  // namespace tumble
