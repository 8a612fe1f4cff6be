#pragma once
// Reads every level of the catalogue from content/levels/<template>.json and registers the engine
// template that builds it: terrain, start points, placers, bounds and the unlock mission.
#include <filesystem>

#include "game/data/ContentProblem.h"

namespace tumble {

class Engine;
struct Catalogue;

/// Registers one template per level the catalogue names; problems of a file are added to
/// `problems` and its level is left out.
void registerLevelTemplates(Engine& engine, const Catalogue& catalogue, const std::filesystem::path& contentDir,
                            ContentProblems& problems);

}  // namespace tumble
