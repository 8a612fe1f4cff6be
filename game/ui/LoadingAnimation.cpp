#include "game/ui/LoadingAnimation.h"

#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"

namespace tumble {

// Each time it is enabled rather than once before the first frame: a cover is hidden between
// loads, which stops its routines, and the dots should move again when it shows.
void LoadingAnimation::onEnable() {
  if (caption.empty()) caption = selectedLangpack().text("enteringscene");
  startRoutine(dots());
}

Routine LoadingAnimation::dots() {
  for (;;) {
    for (const char* d : {".", "..", "..."}) {
      if (loadingText) loadingText->setText(caption + d);
      co_await waitSeconds(animationSpeed);
    }
  }
}

}  // namespace tumble
