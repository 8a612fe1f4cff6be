#pragma once
// Everything the game loads from its content folder at start-up: the catalogue and the templates
// of its levels and items, sprites and sounds. The scenes read the catalogue from the resources.
#include <filesystem>
#include <memory>

#include "game/data/ContentProblem.h"

namespace tumble {

class Engine;
struct Catalogue;

/// The player's own levels a content load adds to the catalogue after the built-in ones.
struct OwnLevels {
  /// The data folder's levels/, whose good files the level list shows (empty: none is read).
  std::filesystem::path folder;
  /// A level file to play (`play --level-file`); a broken one fails the load.
  std::filesystem::path file;
};

/// Loads the content into `engine`, and the synthesised clips of `soundsDir` when given; false, with
/// every problem in `problems`, when the world settings or the catalogue can't be read (a level or
/// item whose own file is broken is left out and reported) or the level file of `own` is broken.
bool loadGameContent(Engine& engine, const std::filesystem::path& contentDir, ContentProblems& problems,
                     const std::filesystem::path& soundsDir = {}, const OwnLevels& own = {});

/// The catalogue loaded into the current engine, or null.
std::shared_ptr<const Catalogue> loadedCatalogue();

}  // namespace tumble
