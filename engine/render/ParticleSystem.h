#pragma once
// Particles: emitted at a rate and in bursts from the object's position, each with a lifetime, a
// speed in a direction spread about the emitter's, a size and colour that change over its life,
// gravity and a spin. Simulated in world space, in game time (or real time when asked).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace tumble {

struct ParticleBurst {
  float time = 0;  ///< seconds into the emitter's cycle
  int count = 10;
};

struct ParticleSettings {
  float duration = 1;  ///< seconds of one emission cycle
  bool loop = true;
  float rate = 10;  ///< particles per second while playing
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1, lifetimeMax = 1;  ///< seconds
  float speedMin = 2, speedMax = 2;        ///< world units per second
  float direction = 90;                    ///< degrees from +x, counter-clockwise, before the object's rotation
  float spread = 30;                       ///< degrees, the full width of the cone
  float emitRadius = 0;                    ///< particles start this far from the centre at most
  float startSize = 0.2f, endSize = 0.2f;  ///< world units
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float gravity = 0;               ///< world units per second², pulling down
  float spinMin = 0, spinMax = 0;  ///< degrees per second
  bool useRealTime = false;        ///< run on real time, through pauses and slow motion
  int maxParticles = 1000;
};

class ParticleSystem : public Drawable {
 public:
  struct Particle {
    Vec2 position, velocity;  ///< world units, units per second
    float age = 0, lifetime = 1, rotation = 0, spin = 0;
  };

  ParticleSettings settings;
  /// Starts playing when enabled.
  bool playOnAwake = true;
  /// Destroys the object once stopped and every particle has died.
  bool destroyWhenDone = false;
  std::shared_ptr<Sprite> sprite;  ///< null: a soft dot
  /// World height of the ground under the effect, if any: no particle goes below it, and a falling
  /// one that reaches it lies still there for the rest of its life.
  std::optional<float> floor;

  void play();
  /// Stops emitting; living particles go on unless `clear`.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  /// Emits `count` particles now.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  /// Playing or with particles alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Advances the simulation by `dt` seconds (the frame does this itself).
  void simulate(float dt);
  void seed(uint64_t s) { random_.setSeed(s); }

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;

 protected:
  void onEnable() override;
  void update() override;

 private:
  Random random_{0x5eed};
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
};

}  // namespace tumble
