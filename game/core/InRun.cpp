/*
 * Gives one run to a whole object tree by testing every component for the InRun base.
 */
#include "game/core/InRun.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"

namespace tumble {

void InRun::hand(SceneObject& root, GameRun* run) {
  for (Component* c : root.getComponentsInChildren<Component>(true))
    if (auto* member = dynamic_cast<InRun*>(c)) member->run = run;
}

}  // namespace tumble
