#pragma once
// Remembers which category the in-game item list was last opened for; the coin check reads it.
#include "engine/core/Behaviour.h"
#include "game/core/Enums.h"

namespace tumble {

class ItemChangeNameManager : public Behaviour {
 public:
  static ItemChangeNameManager* Instance();
  E_ChangeName changeName = E_ChangeName::selectDolls;

 protected:
  void awake() override;
};

}  // namespace tumble
