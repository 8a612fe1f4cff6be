#pragma once
// Keeps `target` hidden while a modal panel is open or waits to open (`ModalGate`): a button that
// sits over every screen, such as the gameplay scene's "+" by the coin counter, neither draws over
// the pause panel or a popup nor opens a second popup over one.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class HiddenUnderModals : public Behaviour {
 public:
  /// Not this behaviour's own object, which keeps running while the target is hidden.
  Ref<SceneObject> target;

 protected:
  void lateUpdate() override;
};

}  // namespace tumble
