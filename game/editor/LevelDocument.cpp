/*
 * Keeps a level as its whole JSON tree and edits it in place, so members this code doesn't know
 * survive from fromText to text. Pieces are addressed by PieceRef, which is a list, an index and,
 * for obstacles, a group. A ref is a position and not an identity: removing a piece shifts those
 * behind it in the same list, so refs held across a removal can point at another piece. Readers
 * put up with missing or mistyped lists, while add creates what it needs.
 */
#include "game/editor/LevelDocument.h"

#include <algorithm>
#include <cmath>

namespace tumble {

using nlohmann::json;

// Terrain names are the keys that wrap a piece inside its "terrain" entry, so they are part of the
// file format as well as of the palette's text keys.
const char* pieceKindName(PieceKind kind) {
  switch (kind) {
    case PieceKind::Box: return "box";
    case PieceKind::Ramp: return "ramp";
    case PieceKind::Polygon: return "polygon";
    case PieceKind::Stairs: return "stairs";
    case PieceKind::Arc: return "arc";
    case PieceKind::Conveyor: return "conveyor";
    case PieceKind::Lava: return "lava";
    case PieceKind::Hazard: return "hazards";
    case PieceKind::Obstacle: return "obstacles";
    case PieceKind::Placer: return "placers";
    case PieceKind::VehicleStart: return "vehicleSpawn";
    case PieceKind::DollStart: return "noVehicleSpawn";
    case PieceKind::Bounds: return "bounds";
  }
  return "";
}

bool isTerrain(PieceKind kind) { return std::find(std::begin(kTerrainKinds), std::end(kTerrainKinds), kind) != std::end(kTerrainKinds); }

// Rounds to thousandths, so 1.23456 becomes 1.235. A value such as -0.0004 rounds to negative
// zero, which compares equal to 0 and is replaced by plain 0.
double tidy(double v) {
  double r = std::round(v * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;  // no "-0" in a file
}

json jsonPoint(Vec2 p) { return json::array({tidy(p.x), tidy(p.y)}); }

// The fallback replaces the whole point: one bad coordinate discards the good one too.
Vec2 pointOf(const json& value, Vec2 fallback) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return fallback;
  return {value[0].get<float>(), value[1].get<float>()};
}

// The contains test has to come before the lookup, because indexing a const JSON object with a
// missing key is not allowed.
float numberOf(const json& obj, const char* key, float fallback) {
  if (!obj.is_object() || !obj.contains(key) || !obj[key].is_number()) return fallback;
  return obj[key].get<float>();
}

LevelDocument LevelDocument::startingTemplate(std::string name) {
  LevelDocument d;
  d.name = std::move(name);
  // The pieces join up: the first box ends at x = -10 + 15 = 5 with its top at 10, where the ramp
  // starts, and the ramp comes down to (30, 0), where the long box begins with its top at 0.
  d.data_ = json::parse(R"({
    "vehicleSpawn": [-5, 11.5], "noVehicleSpawn": [-3, 12],
    "xBound": [40, 100], "yBound": [1, 6],
    "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "COIN", "unlockSID": 0},
    "background": "#8fc9e8",
    "terrain": [
      {"box": {"center": [-10, 5], "size": [30, 10]}},
      {"box": {"center": [-27, 12], "size": [4, 14]}},
      {"ramp": {"from": [5, 10], "to": [30, 0], "base": 0}},
      {"box": {"center": [70, -1], "size": [80, 2]}},
      {"box": {"center": [112, 5], "size": [4, 14]}}
    ],
    "placers": [],
    "hazards": [],
    "obstacles": [[], [], []]
  })");
  return d;
}

std::optional<LevelDocument> LevelDocument::fromText(std::string_view text, std::string name, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value. Beyond that only
  // the outermost type is checked here, so a document may hold lists or pieces of the wrong shape.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "it is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "a level file is one JSON object";
    return std::nullopt;
  }
  LevelDocument d;
  d.name = std::move(name);
  d.data_ = std::move(doc);
  return d;
}

// The name is not written; it lives beside the JSON and has to be passed in again on reading.
std::string LevelDocument::text() const { return data_.dump(2) + "\n"; }

json& LevelDocument::list(const char* key) {
  // Indexing inserts null for a missing key, and the next line turns that, or any other value that
  // is no array, into an empty list. Whatever stood there is replaced, so this is for writing and
  // not for looking.
  json& l = data_[key];
  if (!l.is_array()) l = json::array();
  return l;
}

std::vector<PieceRef> LevelDocument::pieces() const {
  using L = PieceRef::List;
  std::vector<PieceRef> out;
  auto each = [&](const char* key, L list) {
    if (!data_.contains(key) || !data_[key].is_array()) return;
    // Malformed entries are listed too, so an index here is always the index in the file's own
    // array.
    for (size_t i = 0; i < data_[key].size(); ++i) out.push_back({list, i, 0});
  };
  each("terrain", L::Terrain);
  each("hazards", L::Hazards);
  if (data_.contains("obstacles") && data_["obstacles"].is_array())
    for (size_t g = 0; g < data_["obstacles"].size(); ++g)
      if (data_["obstacles"][g].is_array())
        for (size_t i = 0; i < data_["obstacles"][g].size(); ++i) out.push_back({L::Obstacles, i, g});
  each("placers", L::Placers);
  // The bounds and the two starts are listed even when the document lacks their members; piece
  // then gives null for a start.
  out.push_back({L::Bounds, 0, 0});
  out.push_back({L::VehicleStart, 0, 0});
  out.push_back({L::DollStart, 0, 0});
  return out;
}

bool LevelDocument::has(const PieceRef& ref) const {
  using L = PieceRef::List;
  auto in = [&](const char* key, size_t i) { return data_.contains(key) && data_[key].is_array() && i < data_[key].size(); };
  switch (ref.list) {
    case L::Terrain: return in("terrain", ref.index);
    case L::Hazards: return in("hazards", ref.index);
    case L::Placers: return in("placers", ref.index);
    case L::Obstacles:
      return in("obstacles", ref.group) && data_["obstacles"][ref.group].is_array() &&
             ref.index < data_["obstacles"][ref.group].size();
    // The starts and the bounds are single members outside the lists, so their refs hold whether
    // or not the key is present.
    default: return true;
  }
}

PieceKind LevelDocument::kind(const PieceRef& ref) const {
  using L = PieceRef::List;
  switch (ref.list) {
    case L::Terrain: {
      // The index is not checked here, so a terrain ref must have passed has first.
      const json& entry = data_["terrain"][ref.index];
      if (entry.is_object())
        for (PieceKind k : kTerrainKinds)
          if (entry.contains(pieceKindName(k))) return k;
      // An entry with no known key counts as a box. As it has no "box" member, piece returns null
      // for it.
      return PieceKind::Box;
    }
    case L::Hazards: return PieceKind::Hazard;
    case L::Obstacles: return PieceKind::Obstacle;
    case L::Placers: return PieceKind::Placer;
    case L::VehicleStart: return PieceKind::VehicleStart;
    case L::DollStart: return PieceKind::DollStart;
    case L::Bounds: return PieceKind::Bounds;
  }
  return PieceKind::Box;
}

// Returns a copy, so an edit reaches the document only through setPiece. Null means either that
// the ref points at nothing or that the member is absent.
json LevelDocument::piece(const PieceRef& ref) const {
  using L = PieceRef::List;
  if (!has(ref)) return nullptr;
  auto member = [&](const char* key) { return data_.contains(key) ? data_[key] : json(nullptr); };
  switch (ref.list) {
    case L::Terrain: {
      const json& entry = data_["terrain"][ref.index];
      const char* key = pieceKindName(kind(ref));
      return entry.is_object() && entry.contains(key) ? entry[key] : json(nullptr);
    }
    case L::Hazards: return data_["hazards"][ref.index];
    case L::Obstacles: return data_["obstacles"][ref.group][ref.index];
    case L::Placers: return data_["placers"][ref.index];
    case L::VehicleStart: return member("vehicleSpawn");
    case L::DollStart: return member("noVehicleSpawn");
    // Two top-level members are joined into one value so the bounds can be handled as a single
    // piece; setPiece splits them again.
    case L::Bounds: return json{{"xBound", member("xBound")}, {"yBound", member("yBound")}};
  }
  return nullptr;
}

void LevelDocument::setPiece(const PieceRef& ref, const json& value) {
  using L = PieceRef::List;
  if (!has(ref)) return;
  switch (ref.list) {
    // The entry is rebuilt with its present kind as the only key, so a change of value can't
    // change the kind, and other keys in the entry go.
    case L::Terrain: data_["terrain"][ref.index] = json{{pieceKindName(kind(ref)), value}}; break;
    case L::Hazards: data_["hazards"][ref.index] = value; break;
    case L::Obstacles: data_["obstacles"][ref.group][ref.index] = value; break;
    case L::Placers: data_["placers"][ref.index] = value; break;
    case L::VehicleStart: data_["vehicleSpawn"] = value; break;
    case L::DollStart: data_["noVehicleSpawn"] = value; break;
    case L::Bounds:
      // Each half is written only if given, so a value with just "xBound" leaves "yBound" as it
      // was.
      if (value.contains("xBound")) data_["xBound"] = value["xBound"];
      if (value.contains("yBound")) data_["yBound"] = value["yBound"];
      break;
  }
}

// Appends to a list and returns the new piece's ref. A start or the bounds exist once, so adding
// one overwrites what is there.
PieceRef LevelDocument::add(PieceKind kind, const json& value, size_t group) {
  using L = PieceRef::List;
  if (isTerrain(kind)) {
    json& l = list("terrain");
    l.push_back(json{{pieceKindName(kind), value}});
    return {L::Terrain, l.size() - 1, 0};
  }
  switch (kind) {
    case PieceKind::Hazard: {
      json& l = list("hazards");
      l.push_back(value);
      return {L::Hazards, l.size() - 1, 0};
    }
    case PieceKind::Placer: {
      json& l = list("placers");
      l.push_back(value);
      return {L::Placers, l.size() - 1, 0};
    }
    case PieceKind::Obstacle: {
      json& groups = list("obstacles");
      while (groups.size() < 3) groups.push_back(json::array());
      // A group past the end lands in the last one: with three groups, 7 becomes 2. The returned
      // ref carries the group really used.
      group = std::min<size_t>(group, groups.size() - 1);
      if (!groups[group].is_array()) groups[group] = json::array();
      groups[group].push_back(value);
      return {L::Obstacles, groups[group].size() - 1, group};
    }
    case PieceKind::VehicleStart: setPiece({L::VehicleStart}, value); return {L::VehicleStart};
    case PieceKind::DollStart: setPiece({L::DollStart}, value); return {L::DollStart};
    default: setPiece({L::Bounds}, value); return {L::Bounds};
  }
}

bool LevelDocument::removable(const PieceRef& ref) {
  using L = PieceRef::List;
  return ref.list == L::Terrain || ref.list == L::Hazards || ref.list == L::Obstacles || ref.list == L::Placers;
}

void LevelDocument::remove(std::vector<PieceRef> refs) {
  using L = PieceRef::List;
  std::sort(refs.begin(), refs.end());
  // Sorting has put equal refs side by side. A duplicate left in would erase twice at one index,
  // and the second time would take the neighbour that had moved up.
  refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
  // From the back, so the indices of those still to go hold.
  for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
    if (!removable(*it) || !has(*it)) continue;
    switch (it->list) {
      case L::Terrain: data_["terrain"].erase(it->index); break;
      case L::Hazards: data_["hazards"].erase(it->index); break;
      case L::Placers: data_["placers"].erase(it->index); break;
      // A group that becomes empty stays in place, so the other groups keep their numbers.
      case L::Obstacles: data_["obstacles"][it->group].erase(it->index); break;
      default: break;
    }
  }
}

PieceRef LevelDocument::moveObstacle(const PieceRef& ref, size_t group) {
  if (ref.list != PieceRef::List::Obstacles || !has(ref) || ref.group == group) return ref;
  // The value is copied out before the removal, which would leave the ref pointing at the next
  // obstacle or past the end. The piece goes to the end of its new group, so callers must continue
  // with the returned ref.
  json value = piece(ref);
  remove({ref});
  return add(PieceKind::Obstacle, value, group);
}

void LevelDocument::setLook(const json& theme, const json& background) {
  // Null removes the member altogether instead of writing a null into the file.
  if (theme.is_null()) data_.erase("theme");
  else data_["theme"] = theme;
  if (background.is_null()) data_.erase("background");
  else data_["background"] = background;
}

}  // namespace tumble
