/*
 * Hides the panels, then runs one endless routine that alternates between counting quiet time and
 * waiting for the popup it opened to close.
 */
#include "game/ui/RandomPopupTimer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/ModalGate.h"

namespace tumble {

void RandomPopupTimer::start() {
  for (const Ref<SceneObject>& p : panels)
    if (p) p->setActive(false);
  popupRoutine = startRoutine(popupLoop());
}

Routine RandomPopupTimer::popupLoop() {
  if (panels.empty()) {
    logLine("RandomPopupTimer on " + object().name() + ": no panels to pop up");
    co_return;
  }
  for (;;) {
    // Counting starts from zero after each popup, so no time carries over from the round before.
    double waited = 0;
    while (waited < popupInterval) {
      co_await nextFrame();
      if (Time::timeScale() > 0 && ModalGate::current().quiet()) waited += Time::unscaledDeltaTime();
    }
    Ref<SceneObject> shown = panels[static_cast<size_t>(Random::ui().range(0, static_cast<int>(panels.size())))];
    // A panel that is gone is skipped: the next draw comes after another interval.
    if (!shown) continue;
    ModalGate::current().open(*shown, Arrival::Unasked);
    std::function<bool()> closed = [shown] {
      // An inactive panel that still waits in the gate is not closed yet; without that test the
      // next wait would begin before it had appeared.
      return !shown || (!shown->activeSelf() && !ModalGate::current().waiting(*shown));
    };
    co_await waitUntil(std::move(closed));
  }
}

}  // namespace tumble
