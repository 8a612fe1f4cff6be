#pragma once
// One card of the shop's faces: a picture of the faces/ folder (or, with no file, "no face"),
// shown cut to the head, its name, and a mark while the doll wears it. A tap wears it (or takes
// the face off). The picture is read on the card's first frames, one card a frame, so opening the
// list never waits for every photo at once.
#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class FacePicture;
class Label;
class SceneObject;

class FaceCard : public Behaviour {
 public:
  /// Empty: the "no face" card.
  std::filesystem::path file;
  Ref<FacePicture> picture;
  Ref<Label> labelName;
  /// Shown while the doll wears this card's face.
  Ref<SceneObject> wearing;

  /// The name the worn face carries when it came from this card ("faces/cat.jpg").
  std::string faceName() const;
  void clickItem();
  /// Shows the mark when this card's face is worn.
  void refresh();

 protected:
  void start() override;
  void update() override;

 private:
  bool pictureRead_ = false;
};

}  // namespace tumble
