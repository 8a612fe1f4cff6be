/*
 * Asks the modal gate in each late update and switches the target only when its active flag
 * differs.
 */
#include "game/ui/HiddenUnderModals.h"

#include "engine/core/SceneObject.h"
#include "game/ui/ModalGate.h"

namespace tumble {

void HiddenUnderModals::lateUpdate() {
  if (!target) return;
  const ModalGate& gate = ModalGate::current();
  bool shown = gate.openModals().empty() && !gate.anyWaiting();
  if (target->activeSelf() != shown) target->setActive(shown);
}

}  // namespace tumble
