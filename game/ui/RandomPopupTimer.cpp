/*
 * Runs an endless coroutine that waits, shows a randomly drawn panel and then waits for it to
 * close. `start` hides the panels before launching the loop, so the first popup comes after a full
 * interval.
 */
#include "game/ui/RandomPopupTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace tumble {

void RandomPopupTimer::start() {
  for (const Ref<SceneObject>& p : panels)
    if (p) p->setActive(false);
  popupRoutine = startRoutine(popupLoop());
}

Routine RandomPopupTimer::popupLoop() {
  // With no panels there is no index to draw, so the routine ends here.
  if (panels.empty()) {
    logLine("RandomPopupTimer on " + object().name() + ": no panels to pop up");
    co_return;
  }
  for (;;) {
    co_await waitSeconds(popupInterval);
    Ref<SceneObject> shown = panels[static_cast<size_t>(Random::shared().range(0, static_cast<int>(panels.size())))];
    // A panel that is gone is skipped: the next draw comes after another interval.
    if (!shown) continue;
    shown->setActive(true);
    // A panel that is destroyed while open counts as closed; otherwise the loop would wait for it
    // forever.
    std::function<bool()> closed = [shown] { return !shown || !shown->activeSelf(); };
    co_await waitUntil(std::move(closed));
  }
}

}  // namespace tumble
