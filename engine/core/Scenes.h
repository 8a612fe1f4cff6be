#pragma once
// Scene registry and loading. A scene is registered by name with a builder that creates its
// objects, and optional preparation steps (loading resources) that an asynchronous load runs one
// per frame, so its progress is real. Loads take effect at the end of the frame: the scenes in
// memory are unloaded (the persistent scene stays), the new one is built, every object in it has
// run its creation step, then `sceneLoaded` is raised. A load can carry a request, a value of the
// caller's that the builder reads from the scene it builds (`Scene::request`).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace tumble {

class SceneObject;
class Engine;

/// State of an asynchronous load, polled by a loading screen.
struct AsyncLoad {
  std::string scene;
  float progress = 0;  ///< 0..1
  bool isDone = false;
};

class Scenes {
 public:
  using Builder = std::function<void(Scene&)>;
  using Step = std::function<void()>;

  explicit Scenes(Engine& engine);
  ~Scenes();

  void registerScene(std::string name, Builder build, std::vector<Step> preparation = {});
  bool has(const std::string& name) const;
  /// Loads `name` at the end of this frame, the new scene carrying `request`; an unknown name is
  /// logged and ignored.
  void load(const std::string& name, std::any request = {});
  /// Runs the preparation steps over the coming frames, then loads; see AsyncLoad.
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name, std::any request = {});

  /// The scene new objects go to: the one last loaded (or the one being built).
  Scene& active();
  /// The scene of objects that survive loads.
  Scene& persistent() { return *persistent_; }
  /// Loaded scenes, persistent scene first.
  std::vector<Scene*> loaded() const;

  /// Raised after a scene has been built.
  Event<Scene&> sceneLoaded;
  /// Runs once, after the first scene has loaded.
  void addStartHook(std::function<void()> hook) { startHooks_.push_back(std::move(hook)); }

  /// Every live component of type T in the loaded scenes, depth first in scene and root order.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  /// First active object with this tag, or null.
  SceneObject* findWithTag(const std::string& tag) const;
  std::vector<SceneObject*> findAllWithTag(const std::string& tag) const;
  /// Active object by name or path from a root, in any loaded scene, or null.
  SceneObject* find(const std::string& path) const;

  /// Frame step 7, called by the engine.
  void endOfFrame();
  /// Drops every scene, for engine teardown.
  void unloadAll();

 private:
  struct Definition {
    Builder build;
    std::vector<Step> preparation;
  };
  struct PendingAsync {
    std::shared_ptr<AsyncLoad> state;
    std::any request;
    size_t nextStep = 0;
  };
  void performLoad(const std::string& name, std::any request);
  Engine& engine_;
  std::unordered_map<std::string, Definition> definitions_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* building_ = nullptr;
  std::string pendingLoad_;
  std::any pendingRequest_;
  std::vector<PendingAsync> pendingAsync_;
  std::vector<std::function<void()>> startHooks_;
  bool firstLoadDone_ = false;
};

}  // namespace tumble

#include "engine/core/SceneObject.h"

namespace tumble {
template <class T>
std::vector<T*> Scenes::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Scene* s : loaded())
    for (auto& r : s->roots()) {
      auto part = r->getComponentsInChildren<T>(includeInactive);
      for (T* t : part)
        if (!static_cast<Object*>(t)->isDestroyRequested()) out.push_back(t);
    }
  return out;
}
}  // namespace tumble
