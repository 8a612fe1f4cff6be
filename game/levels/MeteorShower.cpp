/*
 * Sets up repeating timers that each create a meteor at a random x, hand it to the run and scale
 * it.
 */
#include "game/levels/MeteorShower.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"

namespace tumble {

void MeteorShower::start() {
  // Clears earlier timers, so a repeated start does not double the streams.
  cancelInvoke();
  Random& rnd = Random::shared();
  for (int i = 0; i < numSpawn; ++i) invokeRepeating(&MeteorShower::spawnMeteor, 1, rnd.range(0.25f, 0.75f));
}

void MeteorShower::spawnMeteor() {
  // Timer calls outside a simulated run end here.
  if (!run || !run->simulating()) return;
  Random& rnd = Random::shared();
  Vec3 at{transform().position().x + rnd.range(boundLeft, boundRight), transform().position().y, 0};
  SceneObject* meteor = Engine::current().templates().instantiate(meteorTemplate, at);
  if (!meteor) return;
  InRun::hand(*meteor, run.get());
  float s = rnd.range(0.75f, 1.0f);
  meteor->transform().setLocalScale({s, s, s});
}

}  // namespace tumble
