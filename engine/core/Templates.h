#pragma once
// Templates: a definition (JSON read from content) plus the code that builds its object tree.
// The catalogue reads definitions (ids, prices, names) without creating anything; `instantiate`
// builds the tree, places it, and runs the creation step of every component in it before it
// returns (`onEnable` follows for the active ones).
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tumble {

class SceneObject;
class Transform;
class Engine;

class Templates {
 public:
  /// Builds the tree of a template under `parent` (null: scene root) and returns its root.
  using Builder = std::function<SceneObject&(const nlohmann::json& definition, Transform* parent)>;

  explicit Templates(Engine& engine) : engine_(engine) {}

  void add(std::string name, nlohmann::json definition, Builder build);
  bool has(const std::string& name) const { return entries_.count(name) != 0; }
  /// The definition, or null (with a log line) for an unknown name.
  const nlohmann::json* definition(const std::string& name) const;
  /// Creates an object from the template at a world position and rotation under `parent`.
  /// Returns null, with a log line naming the template, when the name is unknown.
  SceneObject* instantiate(const std::string& name, const Vec3& position = {}, const Quat& rotation = {},
                           Transform* parent = nullptr);
  /// Same with the template's own local pose under `parent`.
  SceneObject* instantiateLocal(const std::string& name, Transform* parent = nullptr);
  std::vector<std::string> names() const;

 private:
  struct Entry {
    nlohmann::json definition;
    Builder build;
  };
  Engine& engine_;
  std::map<std::string, Entry> entries_;
};

}  // namespace tumble
