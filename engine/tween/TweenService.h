#pragma once
// Value tweens: a float, a 2D or 3D vector or a colour carried from one value to another over a
// duration, shaped by an easing or a curve, handed to a setter each frame, with an optional delay,
// repetition, completion callback and owner.
//
// Tweens advance once a frame at the start of the frame (before physics and `update`), by the
// frame's game time, or by its real time when made real-time (they then run on while the game is
// paused or in slow motion). A tween made during a frame takes its first step in the next one.
// Callbacks may make and cancel tweens. A tween with an owner ends silently, with no further call,
// once its owner is destroyed; give one whenever the setter touches a scene object.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace tumble {

class TweenService;

/// How a tween repeats: play once, restart from the beginning, or go back and forth.
enum class TweenLoop { Once, Restart, PingPong };

/// Identifies a tween; 0 is none. Ids are never reused.
using TweenId = uint64_t;

/// Sets up a tween just made; every call returns the handle for chaining. A handle whose tween
/// has ended does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenId id() const { return id_; }

  TweenHandle& setEase(Ease ease);
  /// Shapes the tween by `curve` instead of an easing: the curve is read at the progress in
  /// [0, 1] and its value is the fraction of the way (0 the start value, 1 the end value; values
  /// outside go past the ends, a curve falling from 1 to 0 runs from the end back to the start).
  TweenHandle& setCurve(AnimationCurve curve);
  /// Seconds to wait before the first step, in the tween's own time.
  TweenHandle& setDelay(float seconds);
  /// Counts real (unscaled) seconds instead of game seconds.
  TweenHandle& setRealTime(bool realTime = true);
  /// Repeats: `plays` passes over the duration in all (a there-and-back of a ping-pong is two),
  /// or for ever when negative. Once by default.
  TweenHandle& setLoop(TweenLoop loop, int plays = -1);
  /// Called once after the last value was set, never for a tween that repeats for ever or is
  /// cancelled.
  TweenHandle& onComplete(std::function<void()> callback);
  /// The tween ends silently once `owner` is destroyed (from the frame of the destroy request).
  TweenHandle& setOwner(const Object& owner);

 private:
  friend class TweenService;
  TweenHandle(TweenService* service, TweenId id) : service_(service), id_(id) {}
  TweenService* service_ = nullptr;
  TweenId id_ = 0;
};

class TweenService : public EngineService {
 public:
  /// The tween service of the current engine.
  static TweenService& current();

  /// Tweens from `from` to `to` over `duration` seconds (0 ends on the first step), handing
  /// each value to `set`.
  TweenHandle value(float from, float to, float duration, std::function<void(float)> set);
  TweenHandle value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> set);
  TweenHandle value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> set);
  TweenHandle value(Color from, Color to, float duration, std::function<void(Color)> set);

  /// Ends the tween without a further call of its setter or its completion callback.
  void cancel(TweenId id);
  /// Ends every tween owned by `owner`.
  void cancelOwnedBy(const Object& owner);
  void cancelAll();
  bool isRunning(TweenId id) const;
  /// Tweens not yet ended.
  size_t runningCount() const;

  void beginFrame() override;
  int order() const override { return 50; }

 private:
  friend class TweenHandle;
  struct Tween {
    TweenId id = 0;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;  // within the present pass
    Ease ease = Ease::Linear;
    std::optional<AnimationCurve> curve;
    bool realTime = false;
    TweenLoop loop = TweenLoop::Once;
    int playsLeft = 1;  // negative: for ever
    bool reversed = false;
    bool owned = false;
    Ref<Object> owner;
    bool ended = false;
    std::function<void(float)> apply;  // gets the eased fraction
    std::function<void()> complete;
  };
  TweenHandle add(float duration, std::function<void(float)> apply);
  Tween* find(TweenId id);
  const Tween* find(TweenId id) const;
  float shaped(const Tween& t, float progress) const;
  void step(Tween& t, double dt);

  std::vector<std::unique_ptr<Tween>> tweens_;  // stable addresses: callbacks may add more
  TweenId nextId_ = 1;
};

/// Shorthand for `TweenService::current().value(...)`.
template <class T, class F>
TweenHandle tweenValue(T from, T to, float duration, F&& set) {
  return TweenService::current().value(from, to, duration, std::forward<F>(set));
}

}  // namespace tumble
