#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning `Routine` that uses
// `co_await` on one of the waits below. Started through `Behaviour::startRoutine`, it runs at once
// up to its first wait; the engine resumes it when the wait is over. Awaiting another `Routine`
// runs that one to its end first. Destroying the owner, deactivating its object or stopping the
// routine destroys the coroutine frame (and everything it awaits).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tumble {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, NextFixedStep, Until };

struct RoutineContext;

class Routine {
 public:
  struct promise_type {
    RoutineContext* context = nullptr;
    std::coroutine_handle<promise_type> parent;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from another runs it as a nested step.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() noexcept {}

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Shared by a started routine and every routine nested in it: what the innermost one waits for.
struct RoutineContext {
  Routine::Handle leaf;
  WaitKind wait = WaitKind::None;
  double until = 0;            // game or real seconds
  uint64_t setOnFrame = 0;     // waits end in a later frame than the one they were set in
  uint64_t setOnFixedStep = 0;
  std::function<bool()> condition;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes once `seconds` of game time have passed (stretches in slow motion, stands still at
/// time scale 0).
inline detail::WaitAwaiter waitSeconds(double seconds) { return {WaitKind::GameSeconds, seconds, {}}; }
/// Resumes once `seconds` of real time have passed, whatever the time scale.
inline detail::WaitAwaiter waitRealSeconds(double seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
/// Resumes in the next frame, after `update`.
inline detail::WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resumes after the next physics step.
inline detail::WaitAwaiter nextFixedStep() { return {WaitKind::NextFixedStep, 0, {}}; }
/// Resumes in the first later frame in which `condition` is true.
/// Hazard: GCC 12 destroys a lambda temporary inside a `co_await` expression twice, so name the
/// condition first (`std::function<bool()> ready = ...; co_await waitUntil(std::move(ready));`).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
  return {WaitKind::Until, 0, std::move(condition)};
}

}  // namespace tumble
