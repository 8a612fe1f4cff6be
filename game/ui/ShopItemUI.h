#pragma once
// An entry of the in-game shop. Tapping an owned item puts it into the run; a locked one is bought
// with coins (a second tap uses it), and with too few coins the player is offered to unlock a
// doll, vehicle or prop by watching a video. Its price button is a second way to pay, which also
// records the purchase for the video unlock panel. The entry tapped last is the one that panel's
// coin button pays for.
#include "engine/core/Ref.h"
#include "game/ui/ShopEntry.h"

namespace tumble {

class IngameShopUI;

class ShopItemUI : public ShopEntry {
 public:
  /// The Chinese name's label, when the layout has one.
  Ref<Label> labelNameZh;
  Ref<IngameShopUI> ingameShopUI;

  void setItem(int id, const std::string& name, int price, SHOP_TYPE t, IngameShopUI* ingameShopUI);
  void clickItem();
  void clickItemBtn();

  /// Video unlocks: once the video is watched the item is owned through its item-key flag.
  static void _GetRole(int id);
  static void _GetProp(int id);
  static void _GetVehicle(int id);
  /// Starts the video unlock of this entry's category (kits have none).
  void LockCilck();
  /// The unlock offer's question for this entry's category, from the language pack (in Chinese
  /// "是否观看视频解锁" and the category word "角色", "道具" or "车辆"); empty for kits.
  std::string LockMeassge() const;
  /// Closes the in-game shop panel a tenth of a second later (while the video starts).
  void Hide();

 private:
  /// The offer's confirmation: the video unlock, the store flushed, the panel closed.
  void confirmVideoUnlock();
  Routine hideShopPanel();
};

}  // namespace tumble
