#pragma once
// One card of the shop's faces: a picture of the faces/ folder (or, with no file, "no face"),
// shown cut to the head, its name, and a mark while the doll wears it. A tap wears it (or takes
// the face off). A face worn from elsewhere (`--face`, a picture dropped on the window) has a card
// of its own, showing the face kept in the data folder, marked while it is worn. The picture is read on the card's first frames, one card a frame, so opening the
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
  /// Empty: the "no face" card (or the card of the face worn from elsewhere).
  std::filesystem::path file;
  /// For the card of a face worn from elsewhere: the name it is worn under ("cat.png").
  std::string wornElsewhere;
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
