#pragma once
// The video button that has no video to play: it opens the gift popup instead, by raising
// "ActivateObject" on the event hub (the popup listening for it shows itself).
#include "engine/core/Behaviour.h"

namespace tumble {

class LookVideo : public Behaviour {
 public:
  void VideoLook();
};

}  // namespace tumble
