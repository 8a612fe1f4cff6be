/*
 * Searches and edits the list of root objects, keeping each root's `scene_` in step with its place
 * in that list.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/SceneObject.h"

namespace tumble {

Scene::~Scene() = default;

SceneObject* Scene::find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& r : roots_) {
    // Names may repeat: for "A/B", a root A without a B is passed over and the next A is tried.
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> o, size_t index) {
  o->scene_ = this;
  index = std::min(index, roots_.size());
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(o));
}

std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &o; });
  assert(it != roots_.end() && "Scene::releaseRoot: not a root of this scene");
  // Moved out before the erase, which would otherwise delete the object.
  std::unique_ptr<SceneObject> out = std::move(*it);
  roots_.erase(it);
  out->scene_ = nullptr;
  return out;
}

}  // namespace tumble
