#pragma once
// What every command that plays the game sets up in its engine from the shared options: the host,
// the language and date overrides, the preference store and the content.
#include <string>

#include "app/AppOptions.h"

namespace tumble {
class Engine;
}

/// Where a command keeps the player's progress: in the data folder, or (a replay, which must
/// change nothing) in memory only, leaving the folder and its lock alone.
enum class Saves { DataFolder, InMemory };

/// Returns false, with every problem on stderr, when the content can't be loaded. The player's own
/// levels of the data folder's levels/ join the catalogue, and `levelFile` too when given (see
/// `loadedLevelFile`); a broken one of the folder is only logged, a broken `levelFile` fails.
bool setUpGame(tumble::Engine& engine, const AppOptions& options, const std::string& levelFile = {},
               Saves saves = Saves::DataFolder);
