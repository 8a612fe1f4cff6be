#pragma once
// A loaded scene: a name and its root objects in order. The engine owns scenes; a scene owns its
// root objects, which own their children.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  /// Object by path from a root ("UI Root/PanelShop/Dialog"), active or not, or null.
  SceneObject* find(std::string_view path) const;
  /// The request its load carried, when it is a T; else null.
  template <class T>
  const T* request() const {
    return std::any_cast<T>(&request_);
  }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Scenes;
  void adoptRoot(std::unique_ptr<SceneObject> o, size_t index = SIZE_MAX);
  std::unique_ptr<SceneObject> releaseRoot(SceneObject& o);
  std::string name_;
  std::any request_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace tumble
