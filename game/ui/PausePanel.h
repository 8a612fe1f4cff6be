#pragma once
// On the pause panel: tells the host the pause panel is up each time it shows.
#include "engine/core/Behaviour.h"

namespace tumble {

class PausePanel : public Behaviour {
 protected:
  void onEnable() override;
};

}  // namespace tumble
