#include "game/ui/PanelMission.h"

#include "engine/core/SceneObject.h"

namespace tumble {

void PanelMission::ShowMission(const UnlockMission& um) {
  mission_ = um;
  object().setActive(true);
}

}  // namespace tumble
