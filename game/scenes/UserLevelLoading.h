#pragma once
// Reading the player's own levels into the catalogue as the content loads: the files of the data
// folder's levels/ (listed after the built-in levels), and one file given to play.
#include <filesystem>

#include "game/data/ContentProblem.h"

namespace tumble {

class Engine;
struct Catalogue;
struct LevelEntry;

/// The template name of the level given with `play --level-file`.
inline constexpr const char* kLevelFileTemplate = "levelfile";

/// Adds every level file of `folder` that reads without a problem to `catalogue` (after the
/// levels there) and registers its template. A broken file never stops the game: it is left out
/// with one log line naming it, its first problem and how to see them all.
void loadUserLevels(Engine& engine, Catalogue& catalogue, const std::filesystem::path& folder);

/// Reads `file`, a level file the player names, and adds it to `catalogue` as one of the player's
/// own levels that the level list does not show (a negative price). The file is only read. False,
/// with every problem in `problems` under the path as given, when it is broken.
bool loadLevelFile(Engine& engine, Catalogue& catalogue, const std::filesystem::path& file, ContentProblems& problems);

/// The level `loadLevelFile` added to the catalogue of the current engine, or null.
const LevelEntry* loadedLevelFile();

}  // namespace tumble
