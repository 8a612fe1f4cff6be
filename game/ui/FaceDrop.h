#pragma once
// Takes a picture dropped on the window, on any screen, as the doll's face and tells the player
// how it went. One lives for the whole process.
#include "engine/core/Behaviour.h"

namespace tumble {

class FaceDrop : public Behaviour {
 public:
  /// The drop handler, made (in the persistent scene) on first call.
  static FaceDrop& ensure();
  static FaceDrop* instance();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};

}  // namespace tumble
