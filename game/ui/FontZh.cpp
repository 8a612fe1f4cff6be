/*
 * Starts an endless routine that looks the labels up afresh each frame, so one created or given
 * another font later is caught too.
 */
#include "game/ui/FontZh.h"

#include "engine/core/Engine.h"
#include "engine/ui/Label.h"
#include "game/data/PlayerPersistentData.h"

namespace tumble {

void FontZh::start() {
  PlayerPersistentData::lang("zh");
  startRoutine(sweep());
}

Routine FontZh::sweep() {
  for (;;) {
    labels.clear();
    for (Label* label : Engine::current().scenes().findObjectsOfType<Label>()) {
      label->font = Alibb;
      labels.emplace_back(label);
    }
    co_await nextFrame();
  }
}

}  // namespace tumble
