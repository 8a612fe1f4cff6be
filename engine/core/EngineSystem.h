#pragma once
// A module of the engine that takes part in the frame (physics, input, drawing, audio, HTTP).
// Systems are services: created on first use through `Engine::service<T>()`, destroyed with the
// engine after every scene object.
namespace tumble {

class Scene;

class EngineService {
 public:
  virtual ~EngineService() = default;
  /// Frame step 1: read input, poll the network.
  virtual void beginFrame() {}
  /// Frame step 2, once per physics step: `dt` is the fixed step in game seconds.
  virtual void fixedStep(double /*dt*/) {}
  /// Frame step 6: draw.
  virtual void draw() {}
  /// Frame step 7, after destructions took effect.
  virtual void endFrame() {}
  /// A scene is about to be unloaded; its objects still exist.
  virtual void sceneUnloading(Scene&) {}
  /// Lower runs first within a frame step.
  virtual int order() const { return 0; }
};

}  // namespace tumble
