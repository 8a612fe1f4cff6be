/*
 * Polls the input service on each update, hands every dropped file to `PhotoFace` and shows the
 * outcome as a toast, while a persistent singleton claim keeps one handler registered.
 */
#include "game/ui/FaceDrop.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/ui/FaceMessages.h"
#include "game/ui/HostOverlay.h"

namespace tumble {

FaceDrop* FaceDrop::instance() { return Singleton<FaceDrop>::get(); }

FaceDrop& FaceDrop::ensure() {
  if (FaceDrop* d = instance()) return *d;
  return SceneObject::create("FaceDrop").addComponent<FaceDrop>();
}

void FaceDrop::awake() { Singleton<FaceDrop>::claim(this, SingletonLife::Persistent); }

void FaceDrop::onDestroy() {
  // Only the registered handler gives up the slot; destroying another copy leaves the live one in
  // place.
  if (instance() == this) Singleton<FaceDrop>::release(this);
}

void FaceDrop::update() {
  for (const auto& file : Engine::current().service<Input>().droppedFiles())
    HostOverlay::ensure().showToast(faceMessage(PhotoFace::current().wear(file)));
}

}  // namespace tumble
