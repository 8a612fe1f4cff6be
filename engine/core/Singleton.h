#pragma once
// The one singleton pattern of the game: the first copy records itself; a later copy (from a
// reloaded scene) destroys its own scene object. A persistent singleton moves its object to the
// persistent scene; a scene singleton lives and dies with its scene. Reading the instance before a
// copy has recorded itself can search the loaded scenes.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace tumble {

enum class SingletonLife { Persistent, Scene };

template <class T>
class Singleton {
 public:
  /// Call from T::awake. Returns true if `self` is now the instance; false if another copy already
  /// was, in which case `self`'s object has been destroyed.
  static bool claim(T* self, SingletonLife life) {
    if (instance_ && instance_.get() != self) {
      Engine::current().destroy(static_cast<Component*>(self)->object());
      return false;
    }
    instance_ = self;
    if (life == SingletonLife::Persistent) Engine::current().dontDestroyOnLoad(static_cast<Component*>(self)->object());
    return true;
  }
  /// The recorded instance; with `searchScenes`, the first live one in the loaded scenes if none is
  /// recorded yet (it is then recorded).
  static T* get(bool searchScenes = false) {
    if (!instance_ && searchScenes) {
      if (Engine* e = Engine::currentOrNull()) instance_ = e->scenes().template findObjectOfType<T>(true);
    }
    return instance_.get();
  }
  /// Forgets `self` if it is the instance (call from onDestroy when the next copy may record).
  static void release(T* self) {
    if (instance_.get() == self) instance_.reset();
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace tumble
