#pragma once
// On the achievements panel: tells the host each time the panel opens.
#include "engine/core/Behaviour.h"

namespace tumble {

class PanelAchievements : public Behaviour {
 public:
  /// The host's screen state of the achievements panel.
  static constexpr int kPanelState = 8;

 protected:
  void onEnable() override;
};

}  // namespace tumble
