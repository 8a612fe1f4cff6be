/*
 * Ties a shop entry to one item and keeps its lock and price button in step with the player data.
 * fill must run before lockAndFollowCoins, which reads the player data and item key that fill
 * stores. From then on balance changes reach the entry through one listener, removed in onDestroy.
 * The free functions work without that state: they grant an item after a video, empty a grid and
 * look up an entry's lock.
 */
#include "game/ui/ShopEntry.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/data/ItemKey.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/ShopItemPicture.h"

namespace tumble {

void ShopEntry::OnCoinAmountChange(int coin) {
  // A price equal to the balance shows as not affordable, though checkBuy accepts it.
  if (sprPrice) sprPrice->setSprite(price < coin ? kAffordable : kUnaffordable);
}

void ShopEntry::unlock() {
  if (locker) locker->setActive(false);
}

bool ShopEntry::locked() const { return locker && locker->activeSelf(); }

void ShopEntry::fill(int newId, const std::string& name, int newPrice, SHOP_TYPE type) {
  playerPersistentData = PlayerPersistentData::instance();
  id = newId;
  price = newPrice;
  t = type;
  if (labelName) labelName->setText(name);
  if (labelPrice) labelPrice->setText(std::to_string(newPrice));
  if (sprItem) sprItem->showItem(type, newId);
  itemString = ItemKey{type, newId}.text();
}

void ShopEntry::lockAndFollowCoins() {
  PlayerPersistentData* data = playerPersistentData.get();
  // With no player data the item counts as not owned, so the lock shows and nothing is subscribed.
  if (locker) locker->setActive(!(data && data->hasShopItem(itemString, id)));
  if (!data) return;
  OnCoinAmountChange(data->Coin());
  // An id of 0 means not subscribed yet, so filling the same entry again adds no second listener.
  if (coinListener_ == 0) {
    Ref<ShopEntry> self(this);
    coinListener_ = data->OnCoinChange.add([self](int coin) {
      if (self) self->OnCoinAmountChange(coin);
    });
  }
}

void ShopEntry::onDestroy() {
  if (PlayerPersistentData* data = playerPersistentData.get(); data && coinListener_ != 0)
    data->OnCoinChange.remove(coinListener_);
  coinListener_ = 0;
}

std::string videoUnlockOffer(SHOP_TYPE type) {
  switch (type) {
    case SHOP_TYPE::DOLL: return selectedLangpack().text("videounlockdoll");
    case SHOP_TYPE::PROP: return selectedLangpack().text("videounlockprop");
    case SHOP_TYPE::VEHICLE: return selectedLangpack().text("videounlockvehicle");
    default: return {};
  }
}

void videoUnlock(SHOP_TYPE type, int id, std::function<void()> then) {
  // The key is built before the video starts, so the grant does not depend on the entry still
  // existing when it ends.
  Constant::openVideo([key = ItemKey{type, id}.text(), then = std::move(then)] {
    PlayerPersistentData::setOwnedFlag(key);
    logLine("获得奖励" + key);
    if (then) then();
  });
}

void clearEntries(Transform& grid) {
  // Each detached child shortens the list, so counting down keeps the remaining indexes valid:
  // three children go as 2, 1, 0. The test comes before the decrement, so an empty grid skips the
  // body.
  for (size_t i = grid.childCount(); i-- > 0;) {
    SceneObject& entry = grid.child(i).object();
    entry.setActive(false);
    entry.transform().setParent(nullptr, false);
    Engine::current().destroy(entry);
  }
}

SceneObject* lockOfEntry(SceneObject* entry) {
  ShopEntry* e = entry ? entry->getComponent<ShopEntry>() : nullptr;
  return e ? e->locker.get() : nullptr;
}

}  // namespace tumble
