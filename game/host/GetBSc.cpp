#include "game/host/GetBSc.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {

// The count lives as long as the engine, which is the application's run.
struct CrateCount {
  int value = 0;
};

SceneObject* findByName(const SceneObject& o, const std::string& name) {
  for (auto& c : o.children()) {
    if (c->name() == name) return c.get();
    if (SceneObject* found = findByName(*c, name)) return found;
  }
  return nullptr;
}

SceneObject* findPlacer() {
  for (Scene* scene : Engine::current().scenes().loaded())
    for (auto& root : scene->roots()) {
      if (root->name() == GetBSc::kPlacerName) return root.get();
      if (SceneObject* found = findByName(*root, GetBSc::kPlacerName)) return found;
    }
  return nullptr;
}

}  // namespace

Ref<SceneObject> GetBSc::ceatePosition;

int& GetBSc::generationCount() {
  Resources& r = Engine::current().resources();
  auto count = r.get<CrateCount>("GetBSc.generationCount", true);
  if (!count) {
    count = std::make_shared<CrateCount>();
    r.add<CrateCount>("GetBSc.generationCount", count);
  }
  return count->value;
}

void GetBSc::start() {
  if (SceneObject* placer = findPlacer()) ceatePosition = placer;
}

void GetBSc::Open() {
  if (panel) panel->setActive(true);
}

void GetBSc::SetBtn1() {
  if (panel) panel->setActive(false);
}

void GetBSc::SetBtn2() {
  Ref<GetBSc> self(this);
  Constant::openVideo([self] {
    if (self) self->spawnCrate();
  });
}

void GetBSc::spawnCrate() {
  // The level may have been spawned after this offer started.
  if (!ceatePosition) ceatePosition = findPlacer();
  if (!ceatePosition) {
    logLine("GetBSc: no PropPlacer in the scene, no crate");
    return;
  }
  int& count = generationCount();
  Vec3 at = ceatePosition->transform().position() + Vec3{0, kStep * static_cast<float>(count), 0};
  Engine::current().templates().instantiate(kTemplate, at);
  if (panel) panel->setActive(false);
  ++count;
}

}  // namespace tumble
