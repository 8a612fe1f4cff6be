/*
 * Runs a particle emitter: play starts a cycle, simulate moves and ages the particles and then
 * emits new ones, and drawTo turns the living ones into quads. Bursts and the steady rate both go
 * through emit, which enforces the particle limit. Stopping ends only emission, so simulate keeps
 * moving what is left until it dies. The cycle clock and the fractional particle count carry over
 * from one step to the next.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace tumble {

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  playing_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  // Bursts at time 0 must fire here, since simulate fires only those strictly later than the
  // clock's previous value.
  for (auto& b : settings.bursts)
    if (b.time <= 0) emit(b.count);
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
  Vec3 origin = transform().position();
  float base = settings.direction + transform().eulerAngles().z;
  // Particles beyond maxParticles are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    Particle p;
    float angle = (base + random_.range(-settings.spread * 0.5f, settings.spread * 0.5f)) * kDeg2Rad;
    float speed = random_.range(settings.speedMin, settings.speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.position = origin.xy();
    if (settings.emitRadius > 0) {
      // The square root spreads the points evenly over the disc; a plain random radius would crowd
      // them at the centre.
      float a = random_.range(0.0f, 2 * kPi), r = settings.emitRadius * std::sqrt(random_.value());
      p.position += Vec2(std::cos(a) * r, std::sin(a) * r);
    }
    if (floor) p.position.y = std::max(p.position.y, *floor);
    // The minimum keeps drawTo from dividing by a zero lifetime.
    p.lifetime = std::max(1e-3f, random_.range(settings.lifetimeMin, settings.lifetimeMax));
    p.spin = random_.range(settings.spinMin, settings.spinMax);
    p.rotation = 0;
    particles_.push_back(p);
  }
}

void ParticleSystem::update() {
  simulate(settings.useRealTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  if (destroyWhenDone && !isAlive()) destroy(object());
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's gravity already counts in the move.
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    if (floor && p.position.y < *floor) {
      p.position.y = *floor;
      if (p.velocity.y < 0) {
        p.velocity = {};
        p.spin = 0;
      }
    }
  }
  // The dead go before emission, which frees room under the limit and leaves new particles at age
  // 0 for their first drawing.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  float before = cycleTime_;
  cycleTime_ += dt;
  for (auto& b : settings.bursts)
    if (b.time > before && b.time <= cycleTime_) emit(b.count);
  float emitTime = dt;
  if (cycleTime_ >= settings.duration) {
    // Only the part of the step inside the cycle emits: duration 1, clock 0.9 and dt 0.3 leave 0.1
    // seconds. When looping, the clock wraps to 0.2, bursts up to 0.2 fire for the new cycle, and
    // the full 0.3 counts.
    emitTime -= cycleTime_ - settings.duration;
    if (settings.loop) {
      cycleTime_ = std::fmod(cycleTime_, std::max(settings.duration, 1e-3f));
      for (auto& b : settings.bursts)
        if (b.time <= cycleTime_) emit(b.count);
      emitTime = dt;
    } else {
      playing_ = false;
    }
  }
  // The fraction is kept so that low rates still emit: rate 10 at 0.016 seconds adds 0.16 a step,
  // and the seventh step reaches 1.12, emits one and keeps 0.12.
  rateCarry_ += settings.rate * std::max(emitTime, 0.0f);
  int n = static_cast<int>(rateCarry_);
  rateCarry_ -= n;
  emit(n);
}

void ParticleSystem::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  if (particles_.empty()) return;
  const Sprite& s = sprite ? *sprite : *renderer.sprites().disc();
  SDL_Texture* tex = s.texture(renderer.sdl());
  if (!tex) return;
  Vec2 uvs[4] = {s.uv(0, 1), s.uv(1, 1), s.uv(1, 0), s.uv(0, 0)};
  float ppu = camera.pixelsPerUnit();
  for (auto& p : particles_) {
    float t = p.age / p.lifetime;
    float half = math::lerp(settings.startSize, settings.endSize, t) * 0.5f * ppu;
    Vec2 c = camera.worldToScreen(p.position);
    float a = -p.rotation * kDeg2Rad;  // screen y points down
    // ay is ax turned a quarter, so the quad stays square at every rotation.
    Vec2 ax(std::cos(a) * half, std::sin(a) * half), ay(-ax.y, ax.x);
    Vec2 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};  // top-left first
    list.quad(tex, corners, uvs, Color::lerp(settings.startColor, settings.endColor, t));
  }
}

}  // namespace tumble
