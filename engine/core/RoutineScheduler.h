#pragma once
// Keeps the started routines and the delayed calls of every behaviour and resumes them at their
// points in the frame.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace tumble {

class Behaviour;

/// Identifies a started routine for `stopRoutine`; 0 is none.
using RoutineId = uint64_t;

/// Identifies a member function for `invoke` and `cancelInvoke` (the bytes of its pointer).
struct MethodKey {
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};
  bool operator==(const MethodKey&) const = default;
  template <class M>
  static MethodKey of(M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "member pointer too large");
    MethodKey k;
    std::memcpy(k.bytes.data(), &method, sizeof(M));
    return k;
  }
};

class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId start(Behaviour* owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Behaviour* owner);
  bool isRunning(RoutineId id) const;
  size_t runningCount() const;

  void invoke(Behaviour* owner, MethodKey key, std::function<void()> call, double delay, double repeatRate);
  void cancelInvoke(const Behaviour* owner, const MethodKey* key);  // null key: all of the owner's
  bool isInvoking(const Behaviour* owner, const MethodKey* key) const;

  /// Frame points, called by the engine.
  void afterFixedStep();
  void afterUpdate();
  void clear();

 private:
  struct Entry {
    RoutineId id;
    Behaviour* owner;
    Routine::Handle root;
    std::unique_ptr<RoutineContext> context;
    bool alive = true;
    bool executing = false;
  };
  struct Invocation {
    Behaviour* owner;
    MethodKey key;
    std::function<void()> call;
    double due;
    double repeatRate;  // < 0: once
    bool alive = true;
  };
  void resume(Entry& e);
  void compact();
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Invocation> invocations_;
  RoutineId nextId_ = 0;
  int running_ = 0;  // nesting depth of resume loops; compaction waits for 0
};

}  // namespace tumble
