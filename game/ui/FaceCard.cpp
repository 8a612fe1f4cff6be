#include "game/ui/FaceCard.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/ragdoll/PhotoFace.h"
#include "game/ui/FaceMessages.h"
#include "game/ui/FacePicture.h"
#include "game/ui/HostOverlay.h"

namespace tumble {

namespace {
// The frame in which a card last read its picture: one picture a frame.
uint64_t lastRead = 0;
}  // namespace

std::string FaceCard::faceName() const {
  return file.empty() ? std::string() : std::string(PhotoFace::kFolder) + "/" + file.filename().string();
}

void FaceCard::start() { refresh(); }

void FaceCard::update() {
  if (!wornElsewhere.empty() && !pictureRead_) {
    pictureRead_ = true;
    if (picture) picture->face = PhotoFace::current().worn();
    return;
  }
  if (pictureRead_ || file.empty()) return;
  uint64_t frame = Engine::current().time().frameCount;
  if (frame == lastRead) return;
  lastRead = frame;
  pictureRead_ = true;
  if (!picture) return;
  picture->face = PhotoFace::current().preview(file);
  // A picture that makes no face shows a faded head; a tap says why.
  if (!picture->face) picture->color.a = 0.35f;
}

void FaceCard::clickItem() {
  PhotoFace& faces = PhotoFace::current();
  // The face worn from elsewhere is on already (its mark says so); it has no file to wear again.
  if (!wornElsewhere.empty()) return;
  if (file.empty()) {
    if (!faces.worn()) return;
    faces.remove();
    HostOverlay::ensure().showToast(faceRemovedMessage());
    return;
  }
  HostOverlay::ensure().showToast(faceMessage(faces.wear(file)));
}

void FaceCard::refresh() {
  PhotoFace& faces = PhotoFace::current();
  bool worn = !wornElsewhere.empty() ? faces.worn() && faces.wornName() == wornElsewhere
             : file.empty()          ? !faces.worn()
                                     : faces.worn() && faces.wornName() == faceName();
  if (wearing) wearing->setActive(worn);
}

}  // namespace tumble
