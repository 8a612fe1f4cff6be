#pragma once
// A falling rock that bursts on whatever it touches first.
#include "game/levels/Explosive.h"

namespace tumble {

class Meteor : public Explosive {
 protected:
  void onContact(const Collision& collision) override;
};

}  // namespace tumble
