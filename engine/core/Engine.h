#pragma once
// The engine: owns the scenes, the services and the routine scheduler, and runs the frame.
//
// One frame, in order:
//   1. services' beginFrame (input, network)
//   2. while the accumulated game time holds a fixed step: fixedUpdate of every behaviour, each
//      service's fixedStep (one physics step, poses written back, contact callbacks), routines
//      waiting for the physics step
//   3. update   4. routines and delayed calls waiting for the frame or for time   5. lateUpdate
//   6. services' draw   7. destructions, then a requested scene load
// `start` runs for new components at the beginning of steps 2 and 3.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace tumble {

class Behaviour;
class Component;
class SceneObject;

/// How a loop paced by the real clock (the window) runs frames. Every frame is still one fixed
/// frame of game time; only how fast they follow each other changes.
struct FramePacing {
  /// Frames per frame of real time: 1 plays in real time, 0.25 at a quarter of it.
  double rate = 1;
  /// Run frames back to back, as fast as they come, without drawing them (skipping ahead).
  bool skipAhead = false;
};

struct EngineConfig {
  /// Real seconds per frame in fixed-frame mode (tests, headless play); 0 uses `clock`.
  double fixedFrameTime = 1.0 / 60.0;
  /// Real-time clock in seconds, for the window; defaults to a steady clock.
  std::function<double()> clock;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this process; asserts that one exists.
  static Engine& current();
  static Engine* currentOrNull();

  /// One frame of `realSeconds`.
  void tick(double realSeconds);
  /// One frame, timed by the fixed frame time or the clock.
  void frame();
  /// `count` frames of the fixed frame time.
  void runFrames(int count);

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  const EngineConfig& config() const { return config_; }
  void setFixedFrameTime(double seconds) { config_.fixedFrameTime = seconds; }
  FramePacing& pacing() { return pacing_; }

  Scenes& scenes() { return scenes_; }
  Templates& templates() { return templates_; }
  Resources& resources() { return resources_; }
  RoutineScheduler& routines() { return routines_; }

  /// The service of type T, created on first use.
  template <class T>
  T& service() {
    auto it = services_.find(typeid(T));
    if (it != services_.end()) return static_cast<T&>(*it->second);
    auto svc = std::make_unique<T>();
    T& ref = *svc;
    addService(typeid(T), std::move(svc));
    return ref;
  }
  /// The service of type T if it has been created.
  template <class T>
  T* findService() {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  /// Installs a service made by the caller (a desktop host with options, say).
  template <class T>
  T& installService(std::unique_ptr<T> svc) {
    T& ref = *svc;
    addService(typeid(T), std::move(svc));
    return ref;
  }

  /// Deletes the object (and its children) at the end of this frame, or `delay` game seconds later.
  void destroy(SceneObject& object, float delay = 0);
  /// Removes and deletes the component at the end of this frame.
  void destroy(Component& component);
  /// Deletes now; only for the engine's own teardown and tests of it.
  void destroyImmediate(SceneObject& object);
  /// Moves the root of `object`'s hierarchy to the persistent scene, which survives scene loads.
  void dontDestroyOnLoad(SceneObject& object);

  /// Set by the game to leave the main loop.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  /// Withdraws a quit asked for in this frame, for a screen that asks the player first.
  void cancelQuit() { quitRequested_ = false; }

  // Lifecycle plumbing for SceneObject, Component, Behaviour and Templates.
  void beginCreation() { ++creationDepth_; }
  void endCreation();
  bool inCreation() const { return creationDepth_ > 0; }
  void componentAttached(Component& c);
  void objectActivationChanged(SceneObject& o, bool nowActive);
  void componentEnabledChanged(Component& c);
  void registerFrameCalls(Behaviour& b);
  void unregisterFrameCalls(Behaviour& b);
  void deleteScene(Scene& scene);

 private:
  void addService(std::type_index type, std::unique_ptr<EngineService> svc);
  void runStarts();
  void endOfFrame();
  void awakeAndEnable(Component& c);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void teardownTree(SceneObject& o);
  void removeComponent(Component& c);
  template <class F>
  void forEachFrameBehaviour(F&& f);

  EngineConfig config_;
  FramePacing pacing_;
  TimeState time_;
  double lastClock_ = -1;
  Scenes scenes_;
  Templates templates_;
  Resources resources_;
  RoutineScheduler routines_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  std::vector<EngineService*> serviceOrder_;
  std::vector<Behaviour*> frameBehaviours_;  // registration order; null where one left
  size_t frameHoles_ = 0;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  struct PendingDestroy {
    Ref<Object> target;
    double at;  // game time
  };
  std::vector<PendingDestroy> destroyQueue_;
  int creationDepth_ = 0;
  bool quitRequested_ = false;
  bool tearingDown_ = false;
};

/// Shorthands for the current engine.
inline void destroy(SceneObject& o, float delay = 0) { Engine::current().destroy(o, delay); }
inline void destroy(Component& c) { Engine::current().destroy(c); }

}  // namespace tumble
