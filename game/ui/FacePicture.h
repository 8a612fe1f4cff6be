#pragma once
// A shop card's picture of a face: the doll's head (the face's outline) with the face on it as
// the run draws it, or the bare head for "no face".
#include <memory>

#include "engine/ui/Widget.h"
#include "game/ragdoll/FaceTexture.h"

namespace tumble {

class FacePicture : public Widget {
 public:
  /// Null: the bare head.
  std::shared_ptr<const FaceTexture> face;

  void drawWidget(UIDrawContext& ctx) override;
};

}  // namespace tumble
