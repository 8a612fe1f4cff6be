/*
 * Keeps a JSON definition and a builder under each name, and creates an object by running the
 * builder on its definition between the engine's `beginCreation` and `endCreation`, a step that an
 * unknown name never reaches.
 */
#include "engine/core/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tumble {

void Templates::add(std::string name, nlohmann::json definition, Builder build) {
  // Assigning through `[]` replaces an earlier entry of the same name.
  entries_[std::move(name)] = Entry{std::move(definition), std::move(build)};
}

const nlohmann::json* Templates::definition(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    logLine("template not found: '" + name + "'");
    return nullptr;
  }
  // Map nodes stay put, so this pointer survives later `add` calls for other names; adding this
  // name again changes the JSON behind it.
  return &it->second.definition;
}

SceneObject* Templates::instantiate(const std::string& name, const Vec3& position, const Quat& rotation,
                                    Transform* parent) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    logLine("cannot create '" + name + "': no template of that name");
    return nullptr;
  }
  engine_.beginCreation();
  SceneObject& root = it->second.build(it->second.definition, parent);
  // The world pose is set before `endCreation` and overrides whatever pose the builder gave the
  // root.
  root.transform().setPositionAndRotation(position, rotation);
  engine_.endCreation();
  return &root;
}

SceneObject* Templates::instantiateLocal(const std::string& name, Transform* parent) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    logLine("cannot create '" + name + "': no template of that name");
    return nullptr;
  }
  engine_.beginCreation();
  SceneObject& root = it->second.build(it->second.definition, parent);
  engine_.endCreation();
  return &root;
}

std::vector<std::string> Templates::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : entries_) out.push_back(k);
  return out;
}

}  // namespace tumble
