#pragma once
// Reads every level of the catalogue from content/levels/<template>.json and registers the engine
// template that builds it: terrain, start points, placers, bounds, the unlock mission, the level's
// own hazards and its three groups of scattered obstacles. See docs/content-format.md.
#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ContentProblem.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/LevelTheme.h"
#include "game/levels/UnlockMission.h"

namespace tumble {

class Engine;
struct Catalogue;
struct LevelEntry;

/// A terrain piece as built: a box or a convex polygon, in level coordinates. Ramps, stairs and
/// arcs in the file are read into these.
struct TerrainPiece {
  bool isBox = true;
  Vec2 center, size;
  float angle = 0;
  std::vector<Vec2> points;
  /// Index of the file's terrain entry it was read from: the steps of one stairs, the segments of
  /// one arc share it.
  size_t entry = 0;
};

/// A hazard that belongs to the level itself (it is not a placed prop, so a blown-up crate stays
/// gone until the scene is loaded again).
struct LevelHazard {
  enum class Kind { Saw, Piston, ArrowShower, MeteorShower, SlowTime, Explosive, Bumper, Steam };
  Kind kind = Kind::Saw;
  Vec2 at;
  SawDef saw;
  PistonDef piston;
  ArrowShowerDef arrowShower;
  MeteorShowerDef meteorShower;
  BumperDef bumper;
  SteamDef steam;
  /// The slow-time zone's size, or the crate's (x).
  Vec2 size{4, 4};
};

/// One obstacle of a scattered group: a hexagon of `radius`, or a block of `size`.
struct ObstacleDef {
  bool hexagon = true;
  float radius = 1;
  Vec2 size{1, 1};
};

/// A level file, checked: what the template builder turns into objects.
struct LevelDefinition {
  Vec2 vehicleSpawn, noVehicleSpawn;
  Vec2 xBound, yBound;
  UnlockMission mission;
  std::vector<TerrainPiece> terrain;
  std::vector<Vec2> placers;
  std::optional<Color> background;
  /// How the level looks: its "theme", or the plain look over its background colour.
  LevelTheme theme;
  std::vector<LevelHazard> hazards;
  /// The three groups the game controller scatters anew every run.
  std::array<std::vector<ObstacleDef>, 3> obstacles;
};

/// Reads content/levels/<template>.json of `entry`; none, with its problems added, when broken.
std::optional<LevelDefinition> readLevelFile(const LevelEntry& entry, const std::filesystem::path& contentDir,
                                             ContentProblems& problems);

/// Reads the level file at `path` (any level file, such as one of the player's own); problems are
/// reported under the name `shownAs`.
std::optional<LevelDefinition> readLevelFileAt(const std::filesystem::path& path, const std::string& shownAs,
                                               ContentProblems& problems);

/// Registers the template `entry.templateName` that builds `definition`, and keeps the definition
/// and its terrain art in the engine's resources under that name.
void registerLevelTemplate(Engine& engine, const LevelEntry& entry, LevelDefinition definition);

/// Registers one template per level the catalogue names, and keeps each level's definition in the
/// engine's resources under its template name (what the level list's pictures are drawn from);
/// problems of a file are added to `problems` and its level is left out.
void registerLevelTemplates(Engine& engine, const Catalogue& catalogue, const std::filesystem::path& contentDir,
                            ContentProblems& problems);

}  // namespace tumble
