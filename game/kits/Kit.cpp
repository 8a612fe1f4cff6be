#include "game/kits/Kit.h"

#include "engine/core/SceneObject.h"
#include "game/ragdoll/Doll.h"

namespace tumble {

void Kit::Attach(Doll& doll) { transform().setParent(&doll.transform(), false); }

void Kit::StartSimulate(Doll& /*doll*/) {}

int Kit::useKit() {
  if (uses > 0) --uses;
  return uses;
}

}  // namespace tumble
