#pragma once
// content/physics.json: the world settings the dolls and vehicles are tuned for.
#include <filesystem>
#include <optional>

#include "engine/physics/PhysicsSettings.h"
#include "game/data/ContentProblem.h"

namespace tumble {

inline constexpr const char* kPhysicsFile = "physics.json";

/// The settings of the file in `contentDir`; none, with its problems added, when anything in it is
/// wrong (the game is not played on a damaged one).
std::optional<PhysicsSettings> readPhysicsSettings(const std::filesystem::path& contentDir, ContentProblems& problems);

}  // namespace tumble
