/*
 * Registers a scene in which a ball falls and bounces on a strip of ground, with its motion worked
 * out by hand and not by the physics world. The fixed step moves the ball and counts the bounces,
 * and a routine begun in start reads the same state to log it. The objects are made inside the
 * registered callback, so registering alone creates nothing.
 */
#include "game/scenes/DemoScene.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace tumble {
namespace {

/// Drops a point from a height under gravity and logs each bounce, once a second of game time.
class BouncingPoint : public Behaviour {
 protected:
  void start() override { startRoutine(report()); }
  void fixedUpdate() override {
    // Velocity is advanced first and the position then uses the new value, which is semi-implicit
    // Euler integration.
    velocity_ -= 9.81f * Time::deltaTime();
    Vec3 p = transform().position();
    p.y += velocity_ * Time::deltaTime();
    if (p.y < 0) {
      // The overshoot is mirrored, so a point at -0.1 goes to 0.1 and never stays below 0. Keeping
      // 70 % of the speed makes a bounce reach about 0.7 * 0.7 = 49 % of the height before.
      p.y = -p.y;
      velocity_ = -velocity_ * 0.7f;
      ++bounces_;
    }
    transform().setPosition(p);
  }

 private:
  Routine report() {
    for (;;) {
      // This wait hands control back to the engine on each turn; without it the endless loop would
      // never return.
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
    SceneObject& camera = SceneObject::create("Main Camera");
    camera.transform().setPosition({0, 5, 0});
    camera.addComponent<Camera>().size = 6;
    auto& sprites = Engine::current().service<Renderer>().sprites();
    SceneObject& ground = SceneObject::create("Ground");
    // The strip is 1 tall and centred at -1, so its top is at -0.5. A ball of diameter 1 touches
    // it there when its centre is at 0, the height where it bounces.
    ground.transform().setPosition({0, -1.0f, 0});
    auto& floor = ground.addComponent<SpriteRenderer>();
    floor.setSprite(sprites.white());
    floor.setSize(Vec2{30, 1});
    floor.color = Color::fromHex("#3a5a40");
    SceneObject& point = SceneObject::create("Point");
    point.transform().setPosition({0, 10, 0});
    point.addComponent<BouncingPoint>();
    auto& ball = point.addComponent<SpriteRenderer>();
    ball.setSprite(sprites.disc());
    ball.setSize(Vec2{1, 1});
    ball.color = Color::fromHex("#f0902c");
    ball.sortingOrder = 1;
  });
}

}  // namespace tumble
