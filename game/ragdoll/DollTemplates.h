#pragma once
// Turns the doll content (content/dolls: the shared skeleton and the eight dolls; content/poses)
// into engine templates: "doll0" .. "doll7", each building the whole object tree (parts with
// bodies, colliders, hinges and sprites, grip and push points, sound objects, the custom face),
// plus the part sound object "DollPartAudio" and the blood effects "DollBlood" and
// "DollBloodTear".
#include <filesystem>
#include <memory>
#include <vector>

#include "game/ragdoll/DollDefinition.h"

namespace tumble {

class Engine;
class PoseLibrary;
class SceneObject;
class Transform;

/// Reads the doll content under `contentDir` and registers its templates. Returns the number of
/// dolls registered; a broken file registers none and logs one line naming the file, the place in
/// it and what is wrong.
int registerDollTemplates(Engine& engine, const std::filesystem::path& contentDir);

/// Builds one doll's object tree under `parent` (null: the scene root); the creation steps run
/// when the template store's instantiate returns.
SceneObject& buildDoll(const SkeletonDef& skeleton, const DollDef& doll, std::shared_ptr<const PoseLibrary> poses,
                       Transform* parent);

}  // namespace tumble
