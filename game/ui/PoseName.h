#pragma once
// The pose selector's name of the pose the doll holds ("Hold on", "Arms up"), in the player's
// language; empty while the doll holds none or its pose has no name.
#include "engine/core/Behaviour.h"
#include "game/core/InRun.h"

namespace tumble {

class PoseName : public Behaviour, public InRun {
 protected:
  void lateUpdate() override;
};

}  // namespace tumble
