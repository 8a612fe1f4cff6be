#pragma once
// The hazard props of the catalogue, one file each in content/props/<template>.json ("prop0" ..
// "prop9": arrow turret, blade turret, saw, piston, bumper, bouncing ball, steam vent, boxing glove,
// explosive crates, meteor cloud), whose hazards are written as a level's are; and the projectile
// and explosive templates the hazards create.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/ContentProblem.h"
#include "game/levels/LevelTemplates.h"

namespace tumble {

class Engine;
class SceneObject;
class Transform;

/// A picture on a prop's stand, in the prop's frame.
struct PropPicture {
  std::string sprite;
  Vec2 at, size;
  int sortingOrder = 30;
};

/// A prop file, checked. A prop with a `name` is an object of that name carrying the catalogue's
/// `Prop`, with its pictures and hazards on it. A prop without one is its single hazard, one that
/// is a catalogue prop by itself (a turret, a steam vent, a boxing glove), standing at its origin.
struct PropDefinition {
  std::string name;
  std::vector<PropPicture> pictures;
  std::vector<LevelHazard> hazards;
};

/// Reads one prop file; none, with its problems added, when broken.
std::optional<PropDefinition> readPropFile(const std::filesystem::path& file, ContentProblems& problems);

/// Builds a prop's object tree under `parent` (null: the scene root) and returns its root.
SceneObject& buildProp(const PropDefinition& definition, Transform* parent);

/// Registers the hazard templates the props and the levels use, and one template per prop file,
/// named by the file; a broken file registers nothing and logs its problems. Returns the number of
/// props registered.
int registerPropTemplates(Engine& engine, const std::filesystem::path& contentDir);

}  // namespace tumble
