#pragma once
// Turns the doll content (content/dolls: the shared skeleton and the eight dolls; content/poses)
// into engine templates: "doll0" .. "doll7", each building the whole object tree (parts with
// bodies, colliders, hinges and sprites, grip and push points, sound objects, the custom face),
// plus the part sound object "DollPartAudio" and the blood effects "DollBlood" and
// "DollBloodTear".
#include <filesystem>
#include <memory>
#include <vector>

#include "game/data/ContentProblem.h"
#include "game/ragdoll/DollDefinition.h"

namespace tumble {

class Engine;
class PoseLibrary;
class SceneObject;
class Transform;

/// Reads the doll content under `contentDir` and registers its templates. Returns the number of
/// dolls registered; a broken skeleton or doll list registers none and logs every problem, one
/// line each naming the file, the JSON path and what is wrong (a broken pose file loses only its
/// own poses).
int registerDollTemplates(Engine& engine, const std::filesystem::path& contentDir);

/// Checks the doll content without building anything: the skeleton, the dolls, and every pose set
/// (each set the doll knows with its number of poses, each angle for a part the skeleton has),
/// every figure against its range.
/// Appends what is wrong to `problems` and returns the number of dolls read.
size_t checkDollContent(const std::filesystem::path& contentDir, ContentProblems& problems);

/// Builds one doll's object tree under `parent` (null: the scene root); the creation steps run
/// when the template store's instantiate returns.
SceneObject& buildDoll(const SkeletonDef& skeleton, const DollDef& doll, std::shared_ptr<const PoseLibrary> poses,
                       Transform* parent);

}  // namespace tumble
