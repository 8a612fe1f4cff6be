#include "game/replay/SceneDigest.h"

#include <bit>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/GameController.h"

namespace tumble {

namespace {

// FNV-1a over the bits of each value: the same bits give the same digest on every machine.
struct DigestHash {
  uint64_t h = 0xcbf29ce484222325ull;
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xff;
      h *= 0x100000001b3ull;
    }
  }
  void add(float v) { add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void add(const Vec3& v) {
    add(v.x);
    add(v.y);
    add(v.z);
  }
};

}  // namespace

uint32_t sceneDigest(const GameController& gc) {
  DigestHash f;
  Random::State random = Random::shared().state();
  f.add(random.s0);
  f.add(random.s1);
  f.add(static_cast<uint64_t>(gc.State()));
  const Score& s = gc.score;
  for (int64_t v : {s.totalScore, s.damageScore, s.airScore, s.flipScore, s.boneBreakScore, s.vehicleScore,
                    s.dismemberScore})
    f.add(static_cast<uint64_t>(v));
  // The physics world's own poses (not the drawn ones, which the window interpolates).
  for (const Rigidbody* body : Engine::current().scenes().findObjectsOfType<Rigidbody>()) {
    f.add(body->position());
    Quat q = body->rotation();
    for (float c : {q.x, q.y, q.z, q.w}) f.add(c);
  }
  return static_cast<uint32_t>(f.h ^ (f.h >> 32));
}

}  // namespace tumble
