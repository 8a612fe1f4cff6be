#include "game/fx/GameParticlesManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Layers.h"

namespace tumble {

GameParticlesManager* GameParticlesManager::instance() { return Singleton<GameParticlesManager>::get(); }

GameParticlesManager* GameParticlesManager::inScene() { return Singleton<GameParticlesManager>::get(true); }

void GameParticlesManager::awake() {
  instantiatedPaticles.clear();
  Singleton<GameParticlesManager>::claim(this, SingletonLife::Scene);
}

void GameParticlesManager::onDestroy() { Singleton<GameParticlesManager>::release(this); }

SceneObject* GameParticlesManager::showParticle(const std::string& particle, const Vec3& position, const Vec3& euler,
                                                Transform* parent, float aliveTime) {
  SceneObject* effect = Engine::current().templates().instantiate(particle, position, Quat::euler(euler));
  if (!effect) return nullptr;
  instantiatedPaticles.emplace_back(effect);
  if (parent) effect->transform().setParent(parent, true);
  settleOnGround(*effect, position);
  startRoutine(effectRoutine(Ref<SceneObject>(effect), aliveTime));
  return effect;
}

void GameParticlesManager::settleOnGround(SceneObject& effect, const Vec3& position) {
  // Drops, grit and rocks come to rest on the terrain under the effect instead of falling through
  // it. The ray starts a little above, since a hit's point lies on the ground's surface.
  auto hit = Physics::raycast(position + Vec3{0, kFloorLookAbove, 0}, {0, -1, 0}, kFloorLookDown,
                              LayerMask::of(layers::kGround), QueryTriggers::Ignore);
  if (!hit) return;
  for (ParticleSystem* ps : effect.getComponentsInChildren<ParticleSystem>(true)) ps->floor = hit->point.y;
}

float GameParticlesManager::viewScale() {
  const Camera* camera = Camera::main();
  return camera ? std::clamp(camera->size / kRestViewSize, 1.0f, kMostViewScale) : 1.0f;
}

void GameParticlesManager::growWithTheView(SceneObject& effect) {
  // Particles are sized in world units: seen from a camera opened out for a flight they would
  // shrink to specks. They grow with the view instead, so a cloud reads the same at any zoom.
  float k = viewScale();
  if (k <= 1) return;
  for (ParticleSystem* ps : effect.getComponentsInChildren<ParticleSystem>(true)) {
    ParticleSettings& s = ps->settings;
    s.startSize *= k;
    s.endSize *= k;
    s.speedMin *= k;
    s.speedMax *= k;
    s.emitRadius *= k;
  }
}

Routine GameParticlesManager::effectRoutine(Ref<SceneObject> effect, float aliveTime) {
  co_await waitSeconds(aliveTime);
  std::erase_if(instantiatedPaticles, [&](const Ref<SceneObject>& p) { return p == effect; });
  if (effect && !effect->isDestroyRequested()) destroy(*effect);
}

SceneObject* GameParticlesManager::showDustParticle(const Vec3& position) {
  // A doll sliding along the ground strikes it every few steps: a cloud at each would build a
  // wall of dust that hides it. A strike near a cloud that has only just begun adds nothing.
  float now = Time::time();
  std::erase_if(recentDust_, [now](const RecentDust& d) { return now - d.time >= kDustGap; });
  for (const RecentDust& d : recentDust_)
    if ((d.position - position).length() < kDustSpacing) return nullptr;
  SceneObject* dust = showParticle(dustParticleTemplate, position, {}, nullptr, kDustTime);
  if (!dust) return nullptr;
  recentDust_.push_back({position, now});
  growWithTheView(*dust);
  return dust;
}

SceneObject* GameParticlesManager::showGearParticle(const Vec3& position) {
  return showParticle(gearParticleTemplate, position, {}, nullptr, kGearTime);
}

SceneObject* GameParticlesManager::showMeteorParticle(const Vec3& position) {
  return showParticle(meteorParticle, position, {}, nullptr, kMeteorTime);
}

SceneObject* GameParticlesManager::showExplodeParticle(const Vec3& position) {
  return showParticle(explodeParticle, position, {}, nullptr, kExplodeTime);
}

void GameParticlesManager::showTearParticle(const std::string& particle, Component* part, SceneObject* bleedPoint) {
  if (!part) return;
  startRoutine(tearRoutine(particle, Ref<Component>(part), Ref<SceneObject>(bleedPoint)));
}

Routine GameParticlesManager::tearRoutine(std::string particle, Ref<Component> part, Ref<SceneObject> bleedPoint) {
  // Summed in single precision on purpose: 0.04 never adds up to exactly 3, so the stream gives 76
  // spurts, not 75.
  float elapsed = 0;
  while (true) {
    if (!part) co_return;
    elapsed += kTearStep;
    Transform& t = part->transform();
    Vec3 from = bleedPoint ? bleedPoint->transform().position() : t.position();
    showParticle(particle, from, t.eulerAngles(), nullptr, kTearSpurtTime);
    co_await waitSeconds(kTearStep);
    if (!(elapsed < kBleedTime)) break;
  }
  co_await nextFrame();
}

void GameParticlesManager::ResetParticles() {
  stopAllRoutines();
  recentDust_.clear();
  for (auto& p : instantiatedPaticles)
    if (p && !p->isDestroyRequested()) destroy(*p);
  instantiatedPaticles.clear();
}

}  // namespace tumble
