/*
 * Turns a watched video into one crate above the level's placer. The video's callback runs
 * spawnCrate, which hands the current count to the run when there is one and to dropCrate
 * otherwise. The placer and the count are shared between offers.
 */
#include "game/host/GetBSc.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"
#include "game/host/Constant.h"

namespace tumble {

namespace {

// The count lives as long as the engine, which is the application's run.
struct CrateCount {
  int value = 0;
};

// The levels number their placers ("PropPlacer 0", "PropPlacer 1", ...); the first one found
// stands for them all.
bool isPlacer(const SceneObject& o) {
  std::string_view name = o.name(), stem = GetBSc::kPlacerName;
  // Takes "PropPlacer" and "PropPlacer 3" but not "PropPlacers"; the length test comes first so
  // that the index stays inside the name.
  return name.starts_with(stem) && (name.size() == stem.size() || name[stem.size()] == ' ');
}

SceneObject* findPlacer(SceneObject& o) {
  if (isPlacer(o)) return &o;
  for (auto& c : o.children())
    if (SceneObject* found = findPlacer(*c)) return found;
  return nullptr;
}

SceneObject* findPlacer() {
  for (Scene* scene : Engine::current().scenes().loaded())
    for (auto& root : scene->roots())
      if (SceneObject* found = findPlacer(*root)) return found;
  return nullptr;
}

}  // namespace

Ref<SceneObject> GetBSc::ceatePosition;

// The reference points into the stored count, so the increment in spawnCrate changes the shared
// value itself.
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
  // A search that finds nothing leaves the shared reference as it was.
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

SceneObject* GetBSc::dropCrate(int number) {
  // The level may have been spawned after the offer started.
  if (!ceatePosition) ceatePosition = findPlacer();
  if (!ceatePosition) {
    logLine("GetBSc: no PropPlacer in the scene, no crate");
    return nullptr;
  }
  // Crate 3, for example, appears 3 * 8 = 24 units above the placer.
  Vec3 at = ceatePosition->transform().position() + Vec3{0, kStep * static_cast<float>(number), 0};
  return Engine::current().templates().instantiate(kTemplate, at);
}

void GetBSc::spawnCrate() {
  int& count = generationCount();
  // The count is passed before it grows, so the first crate is number 0. A failed drop leaves the
  // panel open and the count unchanged, and the next try uses the same number.
  if (!(run ? run->dropCrate(count) : dropCrate(count) != nullptr)) return;
  if (panel) panel->setActive(false);
  ++count;
}

}  // namespace tumble
