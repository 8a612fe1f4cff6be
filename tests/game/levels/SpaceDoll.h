#pragma once
// A doll floating in empty space, made physical, with the hazard and prop templates at hand: the
// stage of the hazard tests, which bring the hazard to the doll.
#include "game/levels/PropTemplates.h"
#include "tests/game/ragdoll/DollWorld.h"

namespace tumble::test {

struct SpaceDoll : DollWorld {
  SpaceDoll() : DollWorld(TestLevel::Space) {
    registerPropTemplates(engine, TUMBLE_SOURCE_DIR "/content");
    launch(0);
    engine.runFrames(2);
  }
};

}  // namespace tumble::test
