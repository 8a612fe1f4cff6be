#pragma once
// A component with frame callbacks, routines, delayed calls and the messages the physics and UI
// layers deliver. Frame order (see Engine): fixedUpdate before each physics step, update,
// routines and delayed calls, lateUpdate.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/RoutineScheduler.h"

namespace tumble {

struct Collision;
class Collider;

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  /// Runs `routine` at once up to its first wait; it is stopped when this behaviour is disabled,
  /// its object deactivated, or it is destroyed. Returns 0 if it finished straight away.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineId id) const;

  /// Calls `method` on this object after `delay` game seconds.
  template <class T>
  void invoke(void (T::*method)(), float delay) {
    scheduleInvoke(MethodKey::of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
  }
  /// Calls `method` after `delay`, then every `repeatRate` game seconds.
  template <class T>
  void invokeRepeating(void (T::*method)(), float delay, float repeatRate) {
    scheduleInvoke(MethodKey::of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay,
                   repeatRate);
  }
  template <class T>
  void cancelInvoke(void (T::*method)()) {
    MethodKey k = MethodKey::of(method);
    cancelInvokes(&k);
  }
  void cancelInvoke() { cancelInvokes(nullptr); }
  template <class T>
  bool isInvoking(void (T::*method)()) const {
    MethodKey k = MethodKey::of(method);
    return anyInvoke(&k);
  }
  bool isInvoking() const { return anyInvoke(nullptr); }

  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}

  /// Physics messages, delivered after the step to the behaviours of the objects involved.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  /// A joint on this object broke under `breakForce` (newtons, or newton-metres for a torque).
  virtual void onJointBreak(float /*breakForce*/) {}
  /// A named message sent with `SceneObject::sendMessage` (the host's "RewardSuccess", say).
  virtual void onMessage(std::string_view /*message*/) {}

 protected:
  void engineEnable() override;
  void engineDisable() override;

 private:
  friend class Engine;
  void scheduleInvoke(MethodKey key, std::function<void()> call, float delay, float repeatRate);
  void cancelInvokes(const MethodKey* key);
  bool anyInvoke(const MethodKey* key) const;
  size_t frameSlot_ = SIZE_MAX;  // index in the engine's list of behaviours that get frame calls
};

}  // namespace tumble
