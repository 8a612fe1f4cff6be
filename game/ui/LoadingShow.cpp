/*
 * Watches the active scene's name every frame and starts a timed cover routine when it differs
 * from the one remembered in nowLevel. The bar runs on fixed waits and knows nothing of the real
 * load. A separate listener on scene loads restarts the coin counter.
 */
#include "game/ui/LoadingShow.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "game/ui/ShopCoinUI.h"

namespace tumble {

namespace {
constexpr double kStepSeconds = 0.03;
constexpr float kStep = 0.04f;
constexpr double kHoldSeconds = 0.5;
}  // namespace

void LoadingShow::awake() {
  Engine& engine = Engine::current();
  engine.dontDestroyOnLoad(object());
  Ref<LoadingShow> self(this);
  // The listener holds a Ref rather than a bare this, so a call after the object is gone does
  // nothing.
  sceneLoadedListener_ = engine.scenes().sceneLoaded.add([self](Scene& scene) {
    if (self) self->ShopCoinsUI(scene);
  });
}

void LoadingShow::onDestroy() {
  if (Engine* engine = Engine::currentOrNull()) engine->scenes().sceneLoaded.remove(sceneLoadedListener_);
}

void LoadingShow::ShopCoinsUI(Scene&) {
  if (SceneObject* counter = Engine::current().scenes().findWithTag(ShopCoinUI::kTag)) {
    counter->setActive(false);
    counter->setActive(true);
  }
}

// Remembering the starting scene keeps the first update from covering it.
void LoadingShow::start() { nowLevel = Engine::current().scenes().active().name(); }

void LoadingShow::update() {
  const std::string& name = Engine::current().scenes().active().name();
  // "Main" is not remembered: nowLevel keeps the scene before it, so going from "Main" back to
  // that scene shows no cover.
  if (name == nowLevel || name == kNoCoverScene) return;
  ActivateAndHideWithProgress();
  nowLevel = name;
  logLine("scene " + name);
}

void LoadingShow::ActivateAndHideWithProgress() {
  logLine("loading");
  startRoutine(cover());
}

Routine LoadingShow::cover() {
  if (objectToActivate) objectToActivate->setActive(true);
  if (imageToReplace && !randomSprites.empty()) {
    const Picture& pick = randomSprites[static_cast<size_t>(Random::ui().range(0, static_cast<int>(randomSprites.size())))];
    imageToReplace->setOverrideSprite(pick ? pick() : nullptr);
  }
  // Summed in single precision, the progress passes 1 on the 26th addition: 25 steps shown.
  for (float progress = 0; progress <= 1; progress += kStep) {
    if (progressBar) progressBar->setValue(progress);
    co_await waitSeconds(kStepSeconds);
  }
  // With the 25 steps of 0.03 s before it, the hold brings the cover to about 1.25 s.
  co_await waitSeconds(kHoldSeconds);
  if (objectToActivate) objectToActivate->setActive(false);
  if (progressBar) progressBar->setValue(0);
}

}  // namespace tumble
