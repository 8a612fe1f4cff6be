#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
// Children are owned by their parent object; the Transform is the view of that ownership.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }
  Transform* parent() const;
  Transform* root();
  size_t childCount() const;
  /// Child by index in order; asserts on a bad index.
  Transform& child(size_t index) const;
  /// Descendant by a '/'-separated path of names ("Dialog/Scroll View/Grid"), or null.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  /// Moves this object under `newParent` (null: to the root of its scene). With
  /// `worldPositionStays` the world pose is kept, otherwise the local pose is.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  size_t siblingIndex() const;
  void setSiblingIndex(size_t index);
  void setAsLastSibling();
  void setAsFirstSibling();

  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) { localPosition_ = p; touch(); }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) { localRotation_ = q.normalized(); touch(); }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) { localScale_ = s; touch(); }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(Quat::euler(deg)); }

  Vec3 position() const;
  void setPosition(const Vec3& worldPos);
  Quat rotation() const;
  void setRotation(const Quat& worldRot);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }
  /// Product of the scales up the hierarchy (exact without rotated non-uniform scales).
  Vec3 lossyScale() const;
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  Vec3 forward() const { return rotation() * Vec3::forward(); }

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return rotation().inverse() * world; }
  /// A vector (scaled and rotated, not translated).
  Vec3 transformVector(const Vec3& local) const;

  /// Grows whenever this transform's local pose is set; lets systems that mirror poses (physics,
  /// drawing caches) notice a move made by game code.
  uint64_t version() const { return version_; }

 private:
  void touch() { ++version_; }
  SceneObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  uint64_t version_ = 0;
};

}  // namespace tumble
