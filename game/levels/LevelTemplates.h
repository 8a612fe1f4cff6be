#pragma once
// Reads every level of the catalogue from content/levels/<template>.json and registers the engine
// template that builds it: terrain, start points, placers, bounds, the unlock mission, the level's
// own hazards and its three groups of scattered obstacles. See docs/content-format.md.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "game/data/ContentProblem.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/LevelTheme.h"
#include "game/levels/UnlockMission.h"

namespace tumble {

class ContentReader;
class Engine;
class SceneObject;
class Transform;
struct Catalogue;
struct LevelEntry;

/// What the top of a terrain piece does to what lies on it.
enum class TerrainSurface {
  /// Plain ground.
  Plain,
  /// A belt that carries what rests on it along the piece at `TerrainPiece::speed`.
  Conveyor,
  /// Molten rock: it burns a doll part that lands on it and throws it back up.
  Lava,
};

/// A terrain piece as built: a box or a convex polygon, in level coordinates. Ramps, stairs and
/// arcs in the file are read into these.
struct TerrainPiece {
  bool isBox = true;
  TerrainSurface surface = TerrainSurface::Plain;
  /// A conveyor's belt speed, world units per second along the piece's own x axis (negative runs
  /// towards -x).
  float speed = 0;
  Vec2 center, size;
  float angle = 0;
  std::vector<Vec2> points;
  /// Index of the file's terrain entry it was read from: the steps of one stairs, the segments of
  /// one arc share it.
  size_t entry = 0;
};

/// One entry of a "hazards" list, the schema level files and prop files share. In a level it
/// belongs to the level itself (it is not a placed prop, so a blown-up crate stays gone until the
/// scene is loaded again); in a prop it is renewed with the prop every run.
struct LevelHazard {
  enum class Kind {
    Saw, Piston, ArrowShower, MeteorShower, SlowTime, Explosive, Bumper, Steam,
    ArrowTurret, BladeTurret, BouncingBall, Boxing
  };
  Kind kind = Kind::Saw;
  Vec2 at;
  SawDef saw;
  PistonDef piston;
  ArrowShowerDef arrowShower;
  MeteorShowerDef meteorShower;
  BumperDef bumper;
  SteamDef steam;
  TurretDef turret;
  BallDef ball;
  BoxingDef boxing;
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

/// A point [x, y] at `path`; none, with a problem, when it is not one.
std::optional<Vec2> readPoint(ContentReader& r, const nlohmann::json& value, const std::string& path);
/// Reads one entry of a "hazards" list at `path` and appends it to `out`; with any problem (added
/// to the reader) it appends nothing.
void readHazard(ContentReader& r, const nlohmann::json& h, const std::string& path, std::vector<LevelHazard>& out);
/// Builds a hazard under `parent` (null: the scene root), at its place.
SceneObject& buildHazard(const LevelHazard& h, Transform* parent);

/// Reads content/levels/<template>.json of `entry`; none, with its problems added, when broken.
std::optional<LevelDefinition> readLevelFile(const LevelEntry& entry, const std::filesystem::path& contentDir,
                                             ContentProblems& problems);

/// Reads the level file at `path` (any level file, such as one of the player's own); problems are
/// reported under the name `shownAs`.
std::optional<LevelDefinition> readLevelFileAt(const std::filesystem::path& path, const std::string& shownAs,
                                               ContentProblems& problems);
/// Reads a level file's bytes, as `readLevelFileAt` reads the file. Whatever the bytes, it never
/// throws and holds no more than a few times their size in memory: every list of a level has its
/// limit (game/data/ContentLimits.h), and a list past it is refused before it is read.
std::optional<LevelDefinition> readLevelText(std::string_view text, const std::string& shownAs,
                                             ContentProblems& problems);

/// Registers the template `entry.templateName` that builds `definition`, and keeps the definition
/// and its terrain art in the engine's resources under that name.
void registerLevelTemplate(Engine& engine, const LevelEntry& entry, LevelDefinition definition);

/// The menu's showcase: the ground its doll rides over, written as a level (content/levels/
/// showcase.json; only its terrain, hazards, background and theme are used).
inline constexpr const char* kShowcase = "showcase";
/// Reads content/levels/showcase.json; none when there is none, or with its problems added when it
/// is broken.
std::optional<LevelDefinition> readShowcaseFile(const std::filesystem::path& contentDir, ContentProblems& problems);
/// Reads the showcase and keeps it, with its terrain art, in the engine's resources; false (with
/// its problems added) when it cannot be read.
bool registerShowcase(Engine& engine, const std::filesystem::path& contentDir, ContentProblems& problems);
/// Builds the showcase's ground, its drawing and its hazards under `parent`; null when no showcase
/// was registered.
SceneObject* buildShowcaseScenery(Transform* parent);

/// Registers one template per level the catalogue names, and keeps each level's definition in the
/// engine's resources under its template name (what the level list's pictures are drawn from);
/// problems of a file are added to `problems` and its level is left out.
void registerLevelTemplates(Engine& engine, const Catalogue& catalogue, const std::filesystem::path& contentDir,
                            ContentProblems& problems);

}  // namespace tumble
