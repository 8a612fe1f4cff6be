#pragma once
// Where the game's own files are, found from where the executable is, so a build tree and an
// installed tree under any prefix both work and no path is compiled in:
//   installed:   <prefix>/bin/tumble (or games/), its files in <prefix>/share/tumble
//   build tree:  <build>/app/tumble, its files in <build>/content (links to the source tree's
//                content, beside the sounds synthesised at build time)
// Both folders hold the content files and a sounds/ folder.
#include <filesystem>

#include "app/AppOptions.h"

/// The content folder: `--content` when given, else the game's files found from the executable.
std::filesystem::path resolveContentDir(const AppOptions& options);
/// The synthesised sounds: sounds/ in `--content` when it has one, else beside the game's own
/// content.
std::filesystem::path resolveSoundsDir(const AppOptions& options);
/// The folder of the game's own files beside the executable (the installed one first); where
/// neither is there, the installed place, so a message names where the files were looked for.
std::filesystem::path gameFilesDir();
