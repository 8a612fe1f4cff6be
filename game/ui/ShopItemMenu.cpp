/*
 * Sets up a menu shop entry and turns taps on it into purchases. setItem fills the entry and lets
 * the inherited code show the lock and follow the balance. clickItem ignores owned items, shows a
 * tip when coins are short, then hands the item to the shop's unlock dialog. A watched video feeds
 * back into lockAndFollowCoins, which refreshes the lock.
 */
#include "game/ui/ShopItemMenu.h"

#include "engine/core/SceneObject.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ui/EventManager.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/MenuShopUI.h"

namespace tumble {

void ShopItemMenu::setItem(int newId, const std::string& name, int newPrice, SHOP_TYPE type, MenuShopUI* owner) {
  shopUI = owner;
  fill(newId, name, newPrice, type);
  // Id -1 is the empty choice: it is filled like an item but has no lock and does not follow the
  // balance.
  if (newId == -1) {
    if (locker) locker->setActive(false);
    return;
  }
  lockAndFollowCoins();
}

void ShopItemMenu::clickItem() {
  PlayerPersistentData* data = playerPersistentData.get();
  if (data && data->hasShopItem(itemString, id)) return;
  // A balance equal to the price is enough: 100 coins for a price of 100 brings no tip.
  if (PlayerPersistentData::Coin() < price) tellTooFewCoins();
  if (shopUI) shopUI->showUnlockDiaglog(itemString, price, this);
}

void ShopItemMenu::tellTooFewCoins() {
  const std::string offer = videoUnlockOffer(t);
  if (offer.empty()) {
    // No video unlocks this kind of item: the tip says what is missing.
    HostOverlay::ensure().showToast(selectedLangpack().text(kTooFewCoinsKey));
    return;
  }
  EventManager* hub = EventManager::instance();
  if (!hub) return;
  // The tip and the video can outlast this entry. Type and id are copied, so the unlock still
  // names the right item, and only the refresh needs the entry to exist.
  Ref<ShopItemMenu> self(this);
  hub->TipPopup("Tip", offer, [self, type = t, item = id] {
    videoUnlock(type, item, [self] {
      if (self) self->lockAndFollowCoins();
    });
  });
}

}  // namespace tumble
