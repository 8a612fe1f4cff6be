#pragma once
// Everything the game loads from its content folder at start-up: the catalogue and the templates
// of its levels and items, sprites and sounds. The scenes read the catalogue from the resources.
#include <filesystem>
#include <memory>

#include "game/data/ContentProblem.h"

namespace tumble {

class Engine;
struct Catalogue;

/// Loads the content into `engine`, and the synthesised clips of `soundsDir` when given; false, with
/// every problem in `problems`, when the catalogue can't be read (a level or item whose own file is
/// broken is left out and reported).
bool loadGameContent(Engine& engine, const std::filesystem::path& contentDir, ContentProblems& problems,
                     const std::filesystem::path& soundsDir = {});

/// The catalogue loaded into the current engine, or null.
std::shared_ptr<const Catalogue> loadedCatalogue();

}  // namespace tumble
