/*
 * Turns level definitions into scene objects. Registering a level computes its terrain art once,
 * then stores definition and art in the engine's resources and in a template's closure, so each
 * build of that level works from the same two const objects. A build creates the root, its
 * scenery, placers and obstacle groups, then a Level component that is given the groups, spawn
 * points and bounds. The showcase has no template: registerShowcase only stores its data, and
 * buildShowcaseScenery later fetches it, so registration has to come first.
 */
#include "game/levels/LevelTemplates.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Layers.h"
#include "game/data/Catalogue.h"
#include "game/levels/Conveyor.h"
#include "game/levels/IngameRaycastProp.h"
#include "game/levels/Lava.h"
#include "game/levels/LevelArt.h"
#include "game/levels/Level.h"
#include "game/levels/PropPlacer.h"
#include "game/levels/RandomHexagon.h"
#include "game/ragdoll/Ground.h"

namespace tumble {

namespace {

SceneObject& makePoint(const char* name, Vec2 at, Transform& parent) {
  SceneObject& o = SceneObject::create(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

// The terrain is drawn by the level's `LevelGround`, as one surface: each piece here is its body.
void buildTerrain(const TerrainPiece& t, size_t index, Transform& parent) {
  SceneObject& o = SceneObject::create("Ground " + std::to_string(index), &parent);
  o.setLayer(layers::kGround);
  if (t.isBox) {
    o.transform().setLocalPosition(t.center);
    o.transform().setLocalRotation(Quat::fromZ(t.angle));
    o.addComponent<BoxCollider>(Vec3{t.size.x, t.size.y, 4});
  } else {
    // Both corners start at the first point, so a piece that is not a box must have at least one.
    Vec2 lo = t.points[0], hi = t.points[0];
    for (Vec2 p : t.points) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // The object sits at the middle of the bounding box and the collider's points are made
    // relative to it. Points (2,0), (6,0), (6,2) give mid (4,1) and local points (-2,-1), (2,-1),
    // (2,1), so position plus local point is the level coordinate again.
    Vec2 mid = (lo + hi) * 0.5f;
    std::vector<Vec2> local;
    for (Vec2 p : t.points) local.push_back(p - mid);
    o.transform().setLocalPosition(mid);
    o.addComponent<PolygonCollider>(local, 4.0f);
  }
  o.addComponent<Ground>();
  if (t.surface == TerrainSurface::Conveyor) o.addComponent<Conveyor>().speed = t.speed;
  if (t.surface == TerrainSurface::Lava) o.addComponent<Lava>();
}

// Backdrop and ground are separate objects because each needs its own sorting order; both read the
// same definition and art.
void buildArt(const std::shared_ptr<const LevelDefinition>& def, const std::shared_ptr<const TerrainArt>& art,
              Transform& parent) {
  SceneObject& sky = SceneObject::create("Backdrop", &parent);
  auto& backdrop = sky.addComponent<LevelBackdrop>();
  backdrop.level = def;
  backdrop.art = art;
  backdrop.sortingOrder = LevelBackdrop::kSortingOrder;
  auto& ground = SceneObject::create("GroundArt", &parent).addComponent<LevelGround>();
  ground.level = def;
  ground.art = art;
  ground.sortingOrder = LevelGround::kSortingOrder;
}

void buildPlacer(Vec2 at, size_t index, Transform& parent) {
  SceneObject& o = makePoint("PropPlacer", at, parent);
  // Replaces the plain name makePoint gave. Placers count from 0, unlike the obstacle groups,
  // which count from 1.
  o.setName("PropPlacer " + std::to_string(index));
  o.setLayer(layers::kPropPlacer);
  auto& marker = o.addComponent<SpriteRenderer>();
  marker.setSprite(Engine::current().service<Renderer>().sprites().disc());
  marker.color = Color{1.0f, 0.85f, 0.2f, 0.8f};
  marker.setSize(Vec2{2.5f, 2.5f});
  marker.sortingOrder = 50;
  // The box is 3 units wide against the marker's 2.5, which leaves a margin of 0.25 on each side.
  auto& hit = o.addComponent<BoxCollider>(Vec3{3, 3, 4});
  hit.setTrigger(true);
  o.addComponent<PropPlacer>();
}

// An empty group still yields an object with its component, so the level's three references are
// set whatever the file holds. Group 0 is named "Obstacles 1" to match hexaLevel1.
Ref<RandomHexagon> buildObstacleGroup(const std::vector<ObstacleDef>& group, size_t index, Transform& parent) {
  SceneObject& o = SceneObject::create("Obstacles " + std::to_string(index + 1), &parent);
  for (const ObstacleDef& d : group) {
    if (d.hexagon)
      buildHexagonObstacle(&o.transform(), d.radius);
    else
      buildBoxObstacle(&o.transform(), d.size);
  }
  return &o.addComponent<RandomHexagon>();
}

// The part that levels and the showcase have in common. Placers, obstacles and spawn points stay
// out of it, so the showcase gets none even if its file lists some.
void buildSceneryUnder(const std::shared_ptr<const LevelDefinition>& shared, const std::shared_ptr<const TerrainArt>& art,
                       Transform& root) {
  const LevelDefinition& def = *shared;
  buildArt(shared, art, root);
  SceneObject& terrain = SceneObject::create("Terrain", &root);
  for (size_t i = 0; i < def.terrain.size(); ++i) buildTerrain(def.terrain[i], i, terrain.transform());
  SceneObject& hazards = SceneObject::create("Hazards", &root);
  for (const LevelHazard& h : def.hazards) buildHazard(h, &hazards.transform());
}

SceneObject& buildLevel(const LevelEntry& entry, const std::shared_ptr<const LevelDefinition>& shared,
                        const std::shared_ptr<const TerrainArt>& art, Transform* parent) {
  const LevelDefinition& def = *shared;
  SceneObject& root = SceneObject::create("Level " + std::to_string(entry.levelID), parent);
  buildSceneryUnder(shared, art, root.transform());
  for (size_t i = 0; i < def.placers.size(); ++i) buildPlacer(def.placers[i], i, root.transform());
  // The three matches the fixed size of LevelDefinition::obstacles and the three hexaLevel fields
  // below; changing one means changing all.
  Ref<RandomHexagon> groups[3];
  for (size_t g = 0; g < 3; ++g) groups[g] = buildObstacleGroup(def.obstacles[g], g, root.transform());
  // Taps of the props view: the ray runs along the level's forward axis, into the screen.
  SceneObject::create("PropTap", &root.transform()).addComponent<IngameRaycastProp>();
  Level& level = root.addComponent<Level>();
  level.hexaLevel1 = groups[0];
  level.hexaLevel2 = groups[1];
  level.hexaLevel3 = groups[2];
  level.levelID = entry.levelID;
  level.price = entry.price;
  level.levelName = entry.levelName;
  level.levelZhName = entry.levelZhName;
  // The spawn points are children of the root, so they move along when the level is placed
  // somewhere else.
  level.vehicleSpawn = &makePoint("VehicleSpawn", def.vehicleSpawn, root.transform());
  level.noVehicleSpawn = &makePoint("NoVehicleSpawn", def.noVehicleSpawn, root.transform());
  level.specialUnlock = def.mission;
  level.xBound = def.xBound;
  level.yBound = def.yBound;
  // Without a background in the definition, Level keeps the value it was constructed with.
  if (def.background) level.background = *def.background;
  return root;
}

}  // namespace

// Hands the builder only the member of the hazard that belongs to its kind; the other members are
// ignored. The two turrets share one member, and the crate takes only the x of the size.
SceneObject& buildHazard(const LevelHazard& h, Transform* parent) {
  using K = LevelHazard::Kind;
  // Stays null unless a case sets it, and it is dereferenced after the switch, so a new kind needs
  // its case here.
  SceneObject* o = nullptr;
  switch (h.kind) {
    case K::Saw: o = &buildSaw(parent, h.saw); break;
    case K::Piston: o = &buildPiston(parent, h.piston); break;
    case K::ArrowShower: o = &buildArrowShower(parent, h.arrowShower); break;
    case K::MeteorShower: o = &buildMeteorShower(parent, h.meteorShower); break;
    case K::SlowTime: o = &buildSlowTimeZone(parent, h.size); break;
    case K::Explosive: o = &buildTnt(parent, h.size.x); break;
    case K::Bumper: o = &buildBumper(parent, h.bumper); break;
    case K::Steam: o = &buildSteamVent(parent, h.steam); break;
    case K::ArrowTurret: o = &buildArrowTurret(parent, h.turret); break;
    case K::BladeTurret: o = &buildBladeTurret(parent, h.turret); break;
    case K::BouncingBall: o = &buildBouncingBall(parent, h.ball); break;
    case K::Boxing: o = &buildBoxing(parent, h.boxing); break;
  }
  // The place is set after building and relative to the parent, so it overrides a local position
  // the builder may have chosen.
  o->transform().setLocalPosition(h.at);
  return *o;
}

void registerLevelTemplate(Engine& engine, const LevelEntry& entry, LevelDefinition definition) {
  auto def = std::make_shared<const LevelDefinition>(std::move(definition));
  // Reads the terrain through def, since the definition parameter has been moved from by now.
  auto art = std::make_shared<const TerrainArt>(buildTerrainArt(def->terrain));
  engine.resources().add<const LevelDefinition>(entry.templateName, def);
  engine.resources().add<const TerrainArt>(entry.templateName, art);
  engine.templates().add(entry.templateName, {},
                         [entry, def, art](const nlohmann::json&, Transform* parent) -> SceneObject& {
                           return buildLevel(entry, def, art, parent);
                         });
}

SceneObject* buildShowcaseScenery(Transform* parent) {
  Resources& res = Engine::current().resources();
  auto def = res.get<const LevelDefinition>(kShowcase, true);
  auto art = res.get<const TerrainArt>(kShowcase, true);
  // Checked before the first object is created, so a null result leaves nothing behind under the
  // parent.
  if (!def || !art) return nullptr;
  SceneObject& root = SceneObject::create("Scenery", parent);
  buildSceneryUnder(def, art, root.transform());
  return &root;
}

bool registerShowcase(Engine& engine, const std::filesystem::path& contentDir, ContentProblems& problems) {
  auto def = readShowcaseFile(contentDir, problems);
  if (!def) return false;
  auto shared = std::make_shared<const LevelDefinition>(std::move(*def));
  engine.resources().add<const LevelDefinition>(kShowcase, shared);
  // The art is computed from the shared definition, because the optional's content was moved out
  // above.
  engine.resources().add<const TerrainArt>(kShowcase, std::make_shared<const TerrainArt>(buildTerrainArt(shared->terrain)));
  return true;
}

void registerLevelTemplates(Engine& engine, const Catalogue& catalogue, const std::filesystem::path& contentDir,
                            ContentProblems& problems) {
  // A file that cannot be read is skipped and the loop goes on, so one broken level does not cost
  // the others.
  for (const LevelEntry& entry : catalogue.levels)
    if (auto read = readLevelFile(entry, contentDir, problems)) registerLevelTemplate(engine, entry, std::move(*read));
}

}  // namespace tumble
