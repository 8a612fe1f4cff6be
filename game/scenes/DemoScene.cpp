#include "game/scenes/DemoScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace tumble {
namespace {

/// Drops a point from a height under gravity and logs each bounce, once a second of game time.
class BouncingPoint : public Behaviour {
 protected:
  void start() override { startRoutine(report()); }
  void fixedUpdate() override {
    velocity_ -= 9.81f * Time::deltaTime();
    Vec3 p = transform().position();
    p.y += velocity_ * Time::deltaTime();
    if (p.y < 0) {
      p.y = -p.y;
      velocity_ = -velocity_ * 0.7f;
      ++bounces_;
    }
    transform().setPosition(p);
  }

 private:
  Routine report() {
    for (;;) {
      co_await waitSeconds(1.0);
      logLine("demo: t=" + std::to_string(static_cast<int>(Time::time())) + " s, height " +
              std::to_string(transform().position().y) + ", bounces " + std::to_string(bounces_));
    }
  }
  float velocity_ = 0;
  int bounces_ = 0;
};

}  // namespace

void registerDemoScene(Engine& engine) {
  engine.scenes().registerScene("demo", [](Scene&) {
    SceneObject& point = SceneObject::create("Point");
    point.transform().setPosition({0, 10, 0});
    point.addComponent<BouncingPoint>();
  });
}

}  // namespace tumble
