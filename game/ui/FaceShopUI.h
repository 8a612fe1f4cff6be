#pragma once
// The menu shop's faces: beside the item categories, a list of the pictures in the data folder's
// faces/ folder, after a "no face" card. Choosing one puts it on the doll's head (free of charge);
// the card of the face worn carries a mark, kept up to date as the face changes (a file dropped
// on the window while the list is open, too). Lives on the menu shop's dialog.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class FaceCard;
class Label;
class MenuShopUI;
class Transform;

class FaceShopUI : public Behaviour {
 public:
  /// The faces' tab among the shop's category buttons.
  static constexpr int kButton = 4;
  /// Builds one card under the grid.
  using CardTemplate = std::function<FaceCard&(Transform& grid)>;

  Ref<MenuShopUI> shop;
  CardTemplate cardTemplate;
  /// Says where to put pictures; shown with the faces.
  Ref<Label> hint;

  void ShowShopFaces();
  /// Marks the card of the face worn.
  void refresh();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  Routine layOutNextFrame();
  uint64_t listener_ = 0;
};

}  // namespace tumble
