#pragma once
// The in-game item list: dolls, vehicles, kits, or the props for one placer.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace tumble {

class PropPlacer;

class IngameShopUI : public Behaviour {
 public:
  /// Opens the list of `t`; `placerProccessing` is the placer a prop list is for.
  void showList(SHOP_TYPE t, PropPlacer* placerProccessing);
  SHOP_TYPE shownType() const { return type_; }
  PropPlacer* placer() const { return placer_.get(); }

 private:
  SHOP_TYPE type_ = SHOP_TYPE::DOLL;
  Ref<PropPlacer> placer_;
};

}  // namespace tumble
