#pragma once
// Reads every level of the catalogue from content/levels/<template>.json and registers the engine
// template that builds it: terrain, start points, placers, bounds and the unlock mission.
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ContentProblem.h"
#include "game/levels/UnlockMission.h"

namespace tumble {

class Engine;
struct Catalogue;
struct LevelEntry;

/// A terrain piece as read: a box or a convex polygon, in level coordinates.
struct TerrainPiece {
  bool isBox = true;
  Vec2 center, size;
  float angle = 0;
  std::vector<Vec2> points;
};

/// A level file, checked: what the template builder turns into objects.
struct LevelDefinition {
  Vec2 vehicleSpawn, noVehicleSpawn;
  Vec2 xBound, yBound;
  UnlockMission mission;
  std::vector<TerrainPiece> terrain;
  std::vector<Vec2> placers;
  std::optional<Color> background;
};

/// Reads content/levels/<template>.json of `entry`; none, with its problems added, when broken.
std::optional<LevelDefinition> readLevelFile(const LevelEntry& entry, const std::filesystem::path& contentDir,
                                             ContentProblems& problems);

/// Registers one template per level the catalogue names; problems of a file are added to
/// `problems` and its level is left out.
void registerLevelTemplates(Engine& engine, const Catalogue& catalogue, const std::filesystem::path& contentDir,
                            ContentProblems& problems);

}  // namespace tumble
