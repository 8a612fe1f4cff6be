#pragma once
// Weak handles to engine objects. Every object owns a small shared life block; a Ref holds the
// block, so it can tell, without touching freed memory, that its object is gone.
#include <cstdint>
#include <memory>

namespace tumble {

class Object;

/// Shared between an object and the Refs to it; `object` is cleared when the object is deleted.
struct LifeBlock {
  Object* object = nullptr;
};

/// Base of scene objects and components: identity and the life block.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique per process, never reused.
  uint64_t instanceId() const { return id_; }
  const std::shared_ptr<LifeBlock>& lifeBlock() const { return life_; }
  /// True from the destroy request until the object is deleted at the end of the frame.
  bool isDestroyRequested() const { return destroyRequested_; }

 protected:
  bool destroyRequested_ = false;
  friend class Engine;

 private:
  uint64_t id_;
  std::shared_ptr<LifeBlock> life_;
};

/// A weak handle to an object of type T. Reads as none once the object has been deleted
/// (deletion happens at the end of the frame in which it was destroyed).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: lets `ref = nullptr` read naturally
  Ref(T* obj) {           // NOLINT: taking a handle to a live object is always safe
    if (obj) {
      life_ = static_cast<const Object*>(obj)->lifeBlock();
      ptr_ = obj;
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast

  T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

 private:
  std::shared_ptr<LifeBlock> life_;
  T* ptr_ = nullptr;
};

}  // namespace tumble
