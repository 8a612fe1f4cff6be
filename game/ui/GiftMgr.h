#pragma once
// The big coin offer: a watched video pays 20000 coins straight into the store, with a tip (the
// game's own toast where the host shows no tips).
#include "engine/core/Behaviour.h"

namespace tumble {

class GiftMgr : public Behaviour {
 public:
  static constexpr int kCoins = 20000;

  void getGift();
};

}  // namespace tumble
