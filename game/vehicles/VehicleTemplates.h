#pragma once
// Turns the vehicle content (content/vehicles/*.json) into engine templates "vehicle0" ..
// "vehicle10", each building the whole object tree: parts with bodies, colliders, joints and
// sprites drawn from their shapes, decorations, the engine sound, the launcher's own pieces. Also
// registers the part sound object "VehiclePartAudio".
#include <filesystem>
#include <vector>

#include "game/vehicles/VehicleDefinition.h"

namespace tumble {

class Engine;
class SceneObject;
class Transform;

/// Template of the sound object on every vehicle part (its `PartSounds`: the hit and the crash).
inline constexpr const char* kVehiclePartAudio = "VehiclePartAudio";

/// Reads every vehicle definition under `contentDir`/vehicles and registers its template. Returns
/// the number registered; a broken file registers nothing and logs one line per problem (file,
/// place in it, what is wrong), the other files still register.
int registerVehicleTemplates(Engine& engine, const std::filesystem::path& contentDir);

/// Reads every vehicle definition of `folder`, in file-name order; problems go to `problems`.
std::vector<VehicleDef> readVehicleFolder(const std::filesystem::path& folder, ContentProblems& problems);

/// Builds one vehicle's object tree under `parent` (null: the scene root); the creation steps run
/// when the template store's instantiate returns.
SceneObject& buildVehicle(const VehicleDef& def, Transform* parent);

}  // namespace tumble
