#include "game/ui/IngameShopUI.h"

#include "engine/core/SceneObject.h"
#include "game/levels/PropPlacer.h"

namespace tumble {

void IngameShopUI::showList(SHOP_TYPE t, PropPlacer* placerProccessing) {
  type_ = t;
  placer_ = placerProccessing;
  object().setActive(true);
}

}  // namespace tumble
