/*
 * Converts between local and world poses by walking the parent chain. Only local values are
 * stored, so a world read recurses up to the root on every call, and a world write is first turned
 * into local values through the parent. Hierarchy questions and moves are passed to the owning
 * scene object. A change of pose or parent raises the version of this transform alone, not those
 * of its children.
 */
#include "engine/core/Transform.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace tumble {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

size_t Transform::childCount() const { return owner_.children().size(); }

Transform& Transform::child(size_t index) const {
  assert(index < owner_.children().size() && "Transform::child: index out of range");
  return owner_.children()[index]->transform();
}

// Takes the first child of that name at each level and never backs up: with two children "A", only
// the first is searched for "A/B". An empty path gives this transform, so "A/" finds the same as
// "A".
Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& c : t->owner_.children()) {
      if (c->name() == name) {
        next = &c->transform();
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as its own child; the assert in `setParent`
// thereby refuses the transform itself as well as its descendants.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  assert((!newParent || !newParent->isChildOf(*this)) && "Transform::setParent: would make a cycle");
  // Read before `reparent`, because these three walk the parent chain as it stands.
  Vec3 p = position();
  Quat q = rotation();
  Vec3 s = lossyScale();
  owner_.reparent(newParent ? &newParent->object() : nullptr);
  if (worldPositionStays) {
    if (Transform* np = parent()) {
      Vec3 ps = np->lossyScale();
      // Divides out the new parent's scale: a world scale of 6 under a parent of 2 is stored as 3.
      // A zero parent axis can't be divided out, so the world value is stored as it is.
      localScale_ = {ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z};
    } else {
      localScale_ = s;
    }
    setPositionAndRotation(p, q);
  }
  touch();
}

size_t Transform::siblingIndex() const { return owner_.siblingIndex(); }
void Transform::setSiblingIndex(size_t index) { owner_.setSiblingIndex(index); }
void Transform::setAsLastSibling() { owner_.setSiblingIndex(SIZE_MAX); }
void Transform::setAsFirstSibling() { owner_.setSiblingIndex(0); }

Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vec3& worldPos) {
  Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(worldPos) : worldPos;
  touch();
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(const Quat& worldRot) {
  Transform* p = parent();
  localRotation_ = p ? (p->rotation().inverse() * worldRot).normalized() : worldRot.normalized();
  touch();
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPositionAndRotation(const Vec3& pos, const Quat& q) {
  setRotation(q);
  setPosition(pos);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  Vec3 inParent = localRotation_ * Vec3::scale(localScale_, local) + localPosition_;
  Transform* p = parent();
  return p ? p->transformPoint(inParent) : inParent;
}

// Undoes `transformPoint` from the outermost parent inwards. Without rotation, at scale 2 and
// position 1, a local 3 maps to 7, and (7 - 1) / 2 brings it back. An axis of zero scale gives 0.
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  Transform* p = parent();
  Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::transformVector(const Vec3& local) const {
  // Subtracting the image of the origin cancels every translation along the chain.
  return transformPoint(local) - transformPoint(Vec3::zero());
}

}  // namespace tumble
