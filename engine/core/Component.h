#pragma once
// Base of everything attached to a scene object. Lifecycle, called by the engine:
//   awake     once, when the object is first active in the hierarchy (for objects made from a
//             template: after the whole tree exists, before the create call returns)
//   onEnable  each time the component becomes enabled on an active object
//   start     once, before the component's first frame, if it is enabled then
//   onDisable each time it stops being enabled or its object stops being active
//   onDestroy once, when the component or its object is deleted (only if awake ran)
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

 protected:
  Component() = default;
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// Hooks for subclasses that the engine keeps lists of (behaviours register for frame calls).
  virtual void engineEnable() {}
  virtual void engineDisable() {}

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Lifecycle;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool on_ = false;  // onEnable has run without a matching onDisable
};

}  // namespace tumble

// The template members above need the whole SceneObject; including it here lets a file that knows
// only Component call them.
#include "engine/core/SceneObject.h"
