#pragma once
// The player's own levels: level files in the levels/ folder of the data folder, listed after the
// built-in levels and free to play, or one file given to `tumble play --level-file`. This finds
// the files and makes their catalogue entries; the level reader checks and builds them.
#include <cstddef>
#include <filesystem>
#include <vector>

#include "game/data/Catalogue.h"
#include "game/data/LevelEntry.h"

namespace tumble {

/// The folder of the player's own levels inside the data folder.
inline constexpr const char* kUserLevelFolder = "levels";
/// The folder's files past this many (in name order) are left out with a log line: each costs a
/// picture in the level list.
inline constexpr size_t kMaxUserLevels = 100;
/// The smallest id of a player's own level; the built-in levels keep below it.
inline constexpr int kFirstUserLevelID = 1000000;

/// The level files of `folder`: its regular files whose names end in ".json", in name order.
/// Entries ending in ".json" that are not regular files (a folder, a link, a device) are left out
/// with a log line each; links are not followed. A missing folder holds none.
std::vector<std::filesystem::path> listUserLevelFiles(const std::filesystem::path& folder);

/// The catalogue entry of the level in `file`: named after the file (without ".json", underscores
/// shown as spaces), free, and
/// with an id made from that name, so a level keeps its id (and its best score) when other files
/// come and go; an id the catalogue already holds moves on to the next free one.
LevelEntry userLevelEntry(const std::filesystem::path& file, const Catalogue& catalogue);

}  // namespace tumble
