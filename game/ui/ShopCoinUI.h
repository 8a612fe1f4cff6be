#pragma once
// The coin counter shown on every screen; the controller hides it with the in-game interface.
#include "engine/core/Behaviour.h"

namespace tumble {

class ShopCoinUI : public Behaviour {
 public:
  static ShopCoinUI* instance();

 protected:
  void awake() override;
};

}  // namespace tumble
