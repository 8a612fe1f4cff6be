#pragma once
// The picture of a shop entry. It shows the sprite named by the entry ("doll" + id, "vehicle" +
// id, "kit" + id, "prop" + id; "vehicle-1" for the empty choice) when the sprite library has one,
// and otherwise draws the item as its own template draws it (ItemLook), fitted into the widget.
#include <memory>
#include <string>

#include "engine/ui/UISprite.h"
#include "game/core/Enums.h"

namespace tumble {

struct ItemLook;

class ShopItemPicture : public UISprite {
 public:
  /// The entry's picture name for an item of `t`: "doll3", "vehicle-1".
  static std::string pictureName(SHOP_TYPE t, int id);

  /// Shows the named icon when one is defined, else the look of the catalogue item `t` / `id`.
  void showItem(SHOP_TYPE t, int id);
  /// The look drawn when no icon is named for the item (null when an icon is shown).
  const ItemLook* look() const { return look_.get(); }

  void drawWidget(UIDrawContext& ctx) override;

 private:
  std::shared_ptr<const ItemLook> look_;
};

}  // namespace tumble
