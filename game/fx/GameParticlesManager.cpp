#include "game/fx/GameParticlesManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/render/ParticleSystem.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

GameParticlesManager* GameParticlesManager::instance() { return Singleton<GameParticlesManager>::get(); }

void GameParticlesManager::awake() {
  Singleton<GameParticlesManager>::claim(this, SingletonLife::Scene);
  registerDefaultEffects(Engine::current().templates());
}

void GameParticlesManager::registerDefaultEffects(Templates& templates) {
  if (templates.has("DustParticle")) return;
  templates.add("DustParticle", nlohmann::json::object(), [](const nlohmann::json&, Transform* parent) -> SceneObject& {
    SceneObject& o = SceneObject::create("DustParticle", parent);
    auto& ps = o.addComponent<ParticleSystem>();
    ParticleSettings& s = ps.settings;
    s.loop = false;
    s.duration = 0.2f;
    s.rate = 0;
    s.bursts = {{0, 14}};
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.4f;
    s.speedMin = 1.5f;
    s.speedMax = 5;
    s.direction = 90;
    s.spread = 150;
    s.emitRadius = 0.4f;
    s.startSize = 0.5f;
    s.endSize = 1.6f;
    s.startColor = Color(0.78f, 0.72f, 0.62f, 0.8f);
    s.endColor = Color(0.78f, 0.72f, 0.62f, 0);
    s.gravity = 2;
    ps.sortingOrder = 20;
    return o;
  });
}

SceneObject* GameParticlesManager::showParticle(const std::string& particle, const Vec3& position, const Vec3& euler,
                                                Transform* parent, float aliveTime) {
  SceneObject* effect = Engine::current().templates().instantiate(particle, position, Quat::euler(euler));
  if (!effect) return nullptr;
  instantiatedPaticles.emplace_back(effect);
  if (parent) effect->transform().setParent(parent, true);
  startRoutine(effectRoutine(Ref<SceneObject>(effect), aliveTime));
  return effect;
}

Routine GameParticlesManager::effectRoutine(Ref<SceneObject> effect, float aliveTime) {
  co_await waitSeconds(aliveTime);
  std::erase_if(instantiatedPaticles, [&](const Ref<SceneObject>& p) { return !p || p == effect; });
  if (effect && !effect->isDestroyRequested()) destroy(*effect);
}

SceneObject* GameParticlesManager::showDustParticle(const Vec3& position) {
  return showParticle(dustParticleTemplate, position, {}, nullptr, 2);
}

void GameParticlesManager::showTearParticle(const std::string& particle, DollPart* part) {
  if (!part) return;
  startRoutine(tearRoutine(particle, Ref<DollPart>(part)));
}

Routine GameParticlesManager::tearRoutine(std::string particle, Ref<DollPart> part) {
  const float step = 0.04f, bleedTime = 3;
  float elapsed = 0;
  // Summed in single precision on purpose: the stream gives 76 spurts, as it always has.
  while (true) {
    if (!part) co_return;
    elapsed += step;
    Transform& t = part->transform();
    Vec3 from = t.childCount() > 2 ? t.child(2).position() : t.position();
    showParticle(particle, from, t.eulerAngles(), nullptr, 1);
    co_await waitSeconds(step);
    if (!(elapsed < bleedTime)) break;
  }
  co_await nextFrame();
}

void GameParticlesManager::ResetParticles() {
  stopAllRoutines();
  for (auto& p : instantiatedPaticles)
    if (p && !p->isDestroyRequested()) destroy(*p);
  instantiatedPaticles.clear();
}

}  // namespace tumble
