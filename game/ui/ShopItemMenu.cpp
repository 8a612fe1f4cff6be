#include "game/ui/ShopItemMenu.h"

#include "engine/core/SceneObject.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ui/MenuShopUI.h"

namespace tumble {

void ShopItemMenu::setItem(int newId, const std::string& name, int newPrice, SHOP_TYPE type, MenuShopUI* owner) {
  shopUI = owner;
  fill(newId, name, newPrice, type);
  if (newId == -1) {
    if (locker) locker->setActive(false);
    return;
  }
  lockAndFollowCoins();
}

void ShopItemMenu::clickItem() {
  PlayerPersistentData* data = playerPersistentData.get();
  if (data && data->hasShopItem(itemString, id)) return;
  if (shopUI) shopUI->showUnlockDiaglog(itemString, price, this);
}

}  // namespace tumble
