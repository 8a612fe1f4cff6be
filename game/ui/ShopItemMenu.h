#pragma once
// An entry of the menu shop: a priced item with its lock, bought with coins when tapped while
// locked. Owned items are chosen in the gameplay scene, so tapping one here does nothing. With too
// few coins it says so: the video offer of the in-game shop, or for a kit, which no video
// unlocks, a tip that the coins fall short.
#include "engine/core/Ref.h"
#include "game/ui/ShopEntry.h"

namespace tumble {

class MenuShopUI;

class ShopItemMenu : public ShopEntry {
 public:
  Ref<MenuShopUI> shopUI;

  void setItem(int id, const std::string& name, int price, SHOP_TYPE t, MenuShopUI* shopUI);
  /// Language-pack key of the tip that the coins fall short.
  static constexpr const char* kTooFewCoinsKey = "notenoughcoins";

  void clickItem();

 private:
  void tellTooFewCoins();
};

}  // namespace tumble
