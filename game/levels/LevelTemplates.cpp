#include "game/levels/LevelTemplates.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Layers.h"
#include "game/data/Catalogue.h"
#include "game/data/ContentReader.h"
#include "game/levels/Level.h"
#include "game/levels/PropPlacer.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

namespace {

using nlohmann::json;

constexpr float kTerrainPixelsPerUnit = 16;

std::optional<Vec2> readPoint(ContentReader& r, const json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    r.problem(path, "expected a point [x, y], found " + ContentReader::describe(value));
    return std::nullopt;
  }
  return Vec2{value[0].get<float>(), value[1].get<float>()};
}

std::optional<Vec2> pointMember(ContentReader& r, const json& obj, const std::string& path, const char* key) {
  const json* v = r.member(obj, path, key);
  return v ? readPoint(r, *v, ContentReader::child(path, key)) : std::nullopt;
}

std::optional<MissionType> missionTypeFromName(const std::string& s) {
  if (s == "None") return MissionType::None;
  if (s == "Score") return MissionType::Score;
  if (s == "ScoreWithVehicle") return MissionType::ScoreWithVehicle;
  return std::nullopt;
}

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

void readTerrain(ContentReader& r, const json& list, const std::string& path, std::vector<TerrainPiece>& out) {
  for (size_t i = 0; i < list.size(); ++i) {
    std::string p = ContentReader::child(path, i);
    const json& piece = list[i];
    if (!r.expectObject(piece, p)) continue;
    r.rejectUnknownMembers(piece, p, {"box", "polygon"});
    TerrainPiece t;
    if (const json* box = piece.contains("box") ? &piece["box"] : nullptr) {
      std::string bp = ContentReader::child(p, "box");
      if (!r.expectObject(*box, bp)) continue;
      r.rejectUnknownMembers(*box, bp, {"center", "size", "angle"});
      auto c = pointMember(r, *box, bp, "center");
      auto s = pointMember(r, *box, bp, "size");
      if (!c || !s) continue;
      if (s->x <= 0 || s->y <= 0) {
        r.problem(ContentReader::child(bp, "size"), "a box needs a positive width and height");
        continue;
      }
      t.center = *c;
      t.size = *s;
      if (box->contains("angle")) {
        if ((*box)["angle"].is_number())
          t.angle = (*box)["angle"].get<float>();
        else
          r.problem(ContentReader::child(bp, "angle"), "expected a number of degrees");
      }
    } else if (piece.contains("polygon")) {
      std::string pp = ContentReader::child(p, "polygon");
      const json& pts = piece["polygon"];
      if (!pts.is_array() || pts.size() < 3) {
        r.problem(pp, "a polygon needs at least three points");
        continue;
      }
      t.isBox = false;
      bool good = true;
      for (size_t k = 0; k < pts.size(); ++k) {
        auto pt = readPoint(r, pts[k], ContentReader::child(pp, k));
        if (!pt) good = false;
        else t.points.push_back(*pt);
      }
      if (!good) continue;
    } else {
      r.problem(p, "a terrain piece is a \"box\" or a \"polygon\"");
      continue;
    }
    out.push_back(std::move(t));
  }
}

std::optional<LevelDefinition> readLevel(ContentReader& r, const json& doc) {
  const std::string root;
  if (!r.expectObject(doc, "/")) return std::nullopt;
  size_t before = r.problemCount();
  r.rejectUnknownMembers(doc, root, {"vehicleSpawn", "noVehicleSpawn", "xBound", "yBound", "mission", "terrain",
                                     "placers", "background"});
  LevelDefinition def;
  if (auto p = pointMember(r, doc, root, "vehicleSpawn")) def.vehicleSpawn = *p;
  if (auto p = pointMember(r, doc, root, "noVehicleSpawn")) def.noVehicleSpawn = *p;
  if (auto p = pointMember(r, doc, root, "xBound")) def.xBound = *p;
  if (auto p = pointMember(r, doc, root, "yBound")) def.yBound = *p;
  if (const json* m = r.object(doc, root, "mission")) readMission(r, *m, "/mission", def.mission);
  if (const json* t = r.array(doc, root, "terrain")) readTerrain(r, *t, "/terrain", def.terrain);
  if (const json* placers = doc.contains("placers") ? &doc["placers"] : nullptr) {
    if (!placers->is_array()) {
      r.problem("/placers", "expected an array of points");
    } else {
      for (size_t i = 0; i < placers->size(); ++i)
        if (auto p = readPoint(r, (*placers)[i], ContentReader::child("/placers", i))) def.placers.push_back(*p);
    }
  }
  if (doc.contains("background")) {
    bool ok = false;
    Color c = doc["background"].is_string() ? Color::fromHex(doc["background"].get<std::string>().c_str(), &ok)
                                            : Color::white();
    if (ok)
      def.background = c;
    else
      r.problem("/background", "expected a colour \"#rrggbb\"");
  }
  if (r.problemCount() != before) return std::nullopt;
  return def;
}

SceneObject& makePoint(const char* name, Vec2 at, Transform& parent) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

void buildTerrain(const TerrainPiece& t, size_t index, const std::string& levelName, Transform& parent) {
  SceneObject& o = SceneObject::create("Ground " + std::to_string(index), &parent);
  o.setLayer(layers::kGround);
  auto& sprite = o.addComponent<SpriteRenderer>();
  Renderer& renderer = Engine::current().service<Renderer>();
  if (t.isBox) {
    o.transform().setLocalPosition(t.center);
    o.transform().setLocalRotation(Quat::fromZ(t.angle));
    o.addComponent<BoxCollider>(Vec3{t.size.x, t.size.y, 4});
    sprite.setSprite(renderer.sprites().white());
    sprite.setSize(t.size);
  } else {
    Vec2 lo = t.points[0], hi = t.points[0];
    for (Vec2 p : t.points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 mid = (lo + hi) * 0.5f;
    std::vector<Vec2> local, pixels;
    for (Vec2 p : t.points) {
      local.push_back(p - mid);
      pixels.push_back((p - lo) * kTerrainPixelsPerUnit);
    }
    o.transform().setLocalPosition(mid);
    o.addComponent<PolygonCollider>(local, 4.0f);
    ShapeDef shape;
    shape.kind = ShapeKind::Polygon;
    shape.width = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) * kTerrainPixelsPerUnit)));
    shape.height = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) * kTerrainPixelsPerUnit)));
    shape.points = pixels;
    std::string name = "terrain/" + levelName + "/" + std::to_string(index);
    SpriteOptions options;
    options.pixelsPerUnit = kTerrainPixelsPerUnit;
    renderer.sprites().define(name, shape, options);
    sprite.setSprite(name);
  }
  o.addComponent<Ground>();
}

void buildPlacer(Vec2 at, size_t index, Transform& parent) {
  SceneObject& o = makePoint("PropPlacer", at, parent);
  o.setName("PropPlacer " + std::to_string(index));
  o.setLayer(layers::kPropPlacer);
  auto& marker = o.addComponent<SpriteRenderer>();
  marker.setSprite(Engine::current().service<Renderer>().sprites().disc());
  marker.color = Color{1.0f, 0.85f, 0.2f, 0.8f};
  marker.setSize(Vec2{2.5f, 2.5f});
  marker.sortingOrder = 50;
  auto& hit = o.addComponent<BoxCollider>(Vec3{3, 3, 4});
  hit.setTrigger(true);
  o.addComponent<PropPlacer>();
}

SceneObject& buildLevel(const LevelEntry& entry, const LevelDefinition& def, Transform* parent) {
  SceneObject& root = SceneObject::create("Level " + std::to_string(entry.levelID), parent);
  SceneObject& terrain = SceneObject::create("Terrain", &root.transform());
  for (size_t i = 0; i < def.terrain.size(); ++i) buildTerrain(def.terrain[i], i, entry.templateName, terrain.transform());
  for (size_t i = 0; i < def.placers.size(); ++i) buildPlacer(def.placers[i], i, root.transform());
  Level& level = root.addComponent<Level>();
  level.levelID = entry.levelID;
  level.price = entry.price;
  level.levelName = entry.levelName;
  level.levelZhName = entry.levelZhName;
  level.vehicleSpawn = &makePoint("VehicleSpawn", def.vehicleSpawn, root.transform());
  level.noVehicleSpawn = &makePoint("NoVehicleSpawn", def.noVehicleSpawn, root.transform());
  level.specialUnlock = def.mission;
  level.xBound = def.xBound;
  level.yBound = def.yBound;
  if (def.background) level.background = *def.background;
  return root;
}

}  // namespace

std::optional<LevelDefinition> readLevelFile(const LevelEntry& entry, const std::filesystem::path& contentDir,
                                             ContentProblems& problems) {
  std::string file = "levels/" + entry.templateName + ".json";
  ContentReader reader(file, problems);
  auto doc = reader.readFile(contentDir / file);
  return doc ? readLevel(reader, *doc) : std::nullopt;
}

void registerLevelTemplates(Engine& engine, const Catalogue& catalogue, const std::filesystem::path& contentDir,
                            ContentProblems& problems) {
  for (const LevelEntry& entry : catalogue.levels) {
    auto def = readLevelFile(entry, contentDir, problems);
    if (!def) continue;
    engine.templates().add(entry.templateName, {},
                           [entry, def = *def](const nlohmann::json&, Transform* parent) -> SceneObject& {
                             return buildLevel(entry, def, parent);
                           });
  }
}

}  // namespace tumble
