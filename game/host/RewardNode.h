#pragma once
// Receives the host's "RewardSuccess" after a watched video and runs the pending reward.
#include "engine/core/Behaviour.h"

namespace tumble {

class RewardNode : public Behaviour {
 public:
  void onMessage(std::string_view message) override;

 protected:
  void awake() override;
};

}  // namespace tumble
