#pragma once
// Turns the kit files (content/kits/<template>.json) into engine templates: "kit0" the missile,
// "kit1" the pinwheel, "kit2" the bomb, each building the kit's body, pictures, trail or fan and
// riding effects.
#include <filesystem>

namespace tumble {

class Engine;
class SceneObject;
class Transform;
struct KitDefinition;

/// Registers one template per kit file; a broken file registers nothing and logs its problems.
/// Returns the number registered.
int registerKitTemplates(Engine& engine, const std::filesystem::path& contentDir);

/// Builds a kit's object tree under `parent` (null: the scene root): a kinematic body held to the
/// drawing plane, its collider, the kit behaviour with the file's values.
SceneObject& buildKit(const KitDefinition& definition, Transform* parent);

}  // namespace tumble
