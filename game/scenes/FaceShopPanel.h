#pragma once
// Builds the menu shop's faces: the list behind the faces' tab, its cards and the hint of where to
// put pictures.
#include "engine/core/Math.h"

namespace tumble {

class FaceShopUI;
class MenuShopUI;
class Transform;

/// Puts the faces' list on `shop`'s dialog; `box` is the dialog's card, `hintAt` the place of the
/// hint in it.
FaceShopUI& addFaceShop(MenuShopUI& shop, Transform& box, Vec2 hintAt, Vec2 cardSize);

}  // namespace tumble
