/*
 * Builds and edits the object tree, where a parent's `children_` or a scene's root list owns each
 * node. A change of parent goes through `detach`, which hands ownership to the caller until the
 * node is inserted elsewhere. Changes of the active flag or the parent compare `activeInHierarchy`
 * before and after, and tell the engine only when the result differs.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace tumble {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Components go before children so a component's destructor still sees its subtree.
  components_.clear();
  children_.clear();
}

SceneObject& SceneObject::create(std::string name, Transform* parent) {
  // `std::make_unique` cannot reach the private constructor.
  std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name)));
  SceneObject& ref = *obj;
  if (parent) {
    ref.parent_ = &parent->object();
    parent->object().children_.push_back(std::move(obj));
  } else {
    Engine::current().scenes().active().adoptRoot(std::move(obj));
  }
  return ref;
}

void SceneObject::setLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "SceneObject::setLayer: layer must be 0..31");
  layer_ = layer;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Under an inactive parent both values are false, so the flag changes without a notice to the
  // engine.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  bool now = activeInHierarchy();
  if (was != now) Engine::current().objectActivationChanged(*this, now);
}

Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

SceneObject* SceneObject::find(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->object() : nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  // Owner and list entry are set before the engine is told, so the component can already reach its
  // object and siblings.
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  Engine::current().componentAttached(ref);
}

// The caller must keep the result: dropping it deletes this object.
std::unique_ptr<SceneObject> SceneObject::detach() {
  if (parent_) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    assert(it != list.end());
    std::unique_ptr<SceneObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
  }
  assert(scene_ && "SceneObject::detach: a root without a scene");
  std::unique_ptr<SceneObject> self = scene_->releaseRoot(*this);
  scene_ = nullptr;
  return self;
}

void SceneObject::reparent(SceneObject* newParent) {
  if (newParent == parent_) return;
  bool was = activeInHierarchy();
  // Read before `detach`, which clears the parent and scene links that `scene()` follows.
  Scene* home = newParent ? nullptr : scene();
  std::unique_ptr<SceneObject> self = detach();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    home->adoptRoot(std::move(self));
  }
  bool now = activeInHierarchy();
  if (was != now) Engine::current().objectActivationChanged(*this, now);
}

size_t SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene()->roots();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void SceneObject::setSiblingIndex(size_t index) {
  if (!parent_) {
    Scene* s = scene_;
    std::unique_ptr<SceneObject> self = s->releaseRoot(*this);
    s->adoptRoot(std::move(self), index);
    return;
  }
  auto& list = parent_->children_;
  // The position is looked up before the move, which leaves a null in the list.
  size_t from = siblingIndex();
  std::unique_ptr<SceneObject> self = std::move(list[from]);
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts after removal: in A B C, moving A to 1 gives B A C, and 9 is cut to 2, the
  // end.
  index = std::min(index, list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::sendMessage(std::string_view message) {
  // Copy: a receiver may add components.
  std::vector<Ref<Behaviour>> receivers;
  for (auto& c : components_)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
  // A receiver deleted by an earlier handler reads as none and is skipped; components added
  // meanwhile get no message.
  for (auto& r : receivers)
    if (r) r->onMessage(message);
}

}  // namespace tumble
