#include "game/kits/Kit.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

namespace {
// The kit moves with the doll and meets the world as the doll does.
void setLayerInTree(SceneObject& o, int layer) {
  o.setLayer(layer);
  for (auto& c : o.children()) setLayerInTree(*c, layer);
}
}  // namespace

void Kit::awake() { rigidbody = getComponent<Rigidbody>(); }

void Kit::Attach(Doll& doll) {
  DollPart& part = doll.getPart(partToAttach);
  transform().setParent(&part.transform(), false);
  transform().setLocalRotation(Quat::identity());
  transform().setLocalPosition(localAttachPosition);
  setLayerInTree(object(), part.object().layer());
}

void Kit::StartSimulate(Doll& doll) {
  DollPart& part = doll.getPart(partToAttach);
  transform().setParent(nullptr, true);
  JointDef weld;
  weld.connectedBody = part.rigidbody.get();
  object().addComponent<FixedJoint>(weld);
  if (rigidbody) rigidbody->setIsKinematic(false);
  // Welded on, the kit would otherwise shove the parts it overlaps (a missile on the back touches
  // the arms) and tear the doll from the inside.
  for (Collider* c : object().getComponentsInChildren<Collider>(true)) doll.IngnoreCollider(c);
}

void Kit::Detach() {
  if (Joint* joint = getComponent<Joint>()) {
    // Let go now, not at the end of the frame: a blast in the same step must find the kit free.
    joint->setEnabled(false);
    destroy(*joint);
  }
}

int Kit::useKit() { return 0; }

}  // namespace tumble
