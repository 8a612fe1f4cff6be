#include "game/ui/ShopItemUI.h"

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/ItemKey.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/EventManager.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/MainGameManager.h"
#include "game/ui/PlayerNotice.h"
#include "game/ui/ShopCoinPanel.h"

namespace tumble {

namespace {

/// The category of this entry's item as its key spells it; none for a key that is not an item key.
std::optional<SHOP_TYPE> keyCategory(const std::string& itemString) {
  std::optional<ItemKey> key = ItemKey::parse(itemString);
  return key ? std::optional(key->type) : std::nullopt;
}

/// Records the entry the player tapped on the video unlock panel, so its coin button pays for it.
void rememberTapped(ShopItemUI& entry) {
  if (ShopCoinPanel* panel = ShopCoinPanel::onCanvas()) panel->tappedEntry = &entry;
}

}  // namespace

void ShopItemUI::setItem(int newId, const std::string& name, int newPrice, SHOP_TYPE type, IngameShopUI* owner) {
  ingameShopUI = owner;
  fill(newId, name, newPrice, type);
  if (newId == -1) {
    // Replaces the price that fill has just written, so this must come after it.
    if (labelPrice) labelPrice->setText(selectedLangpack().text("noitem"));
    if (locker) locker->setActive(false);
    // The empty choice returns before the lock and the balance subscription are set up.
    return;
  }
  lockAndFollowCoins();
}

void ShopItemUI::clickItem() {
  // Recorded before any early return, so the panel knows the last tapped entry even when it is
  // already owned.
  rememberTapped(*this);
  // An entry without its own data reference falls back to the shared instance.
  PlayerPersistentData* data = playerPersistentData ? playerPersistentData.get() : PlayerPersistentData::instance();
  if (data && data->hasShopItem(itemString, id)) {
    if (ingameShopUI) ingameShopUI->useItem(id, t);
    return;
  }
  if (PlayerPersistentData::Coin() < price) {
    if (EventManager* hub = EventManager::instance()) {
      // The tip may be confirmed after the shop list was rebuilt; the reference then tests false
      // and nothing happens.
      Ref<ShopItemUI> self(this);
      hub->TipPopup("Tip", LockMeassge(), [self] {
        if (self) self->confirmVideoUnlock();
      });
    }
  }
  MainGameManager::Instance().IndexID = id;
  if (ingameShopUI) ingameShopUI->showUnlockDiaglog(itemString, price, this);
}

void ShopItemUI::confirmVideoUnlock() {
  // The unlock is started before the panel closes, because it reads this entry's key and id.
  LockCilck();
  PlayerPersistentData::flush();
  startRoutine(hideShopPanel());
}

void ShopItemUI::clickItemBtn() {
  rememberTapped(*this);
  ShopCoinPanel* panel = ShopCoinPanel::onCanvas();
  PlayerPersistentData* data = playerPersistentData ? playerPersistentData.get() : PlayerPersistentData::instance();
  if (PlayerPersistentData::Coin() < price) {
    // With too few coins the button still works for an item already recorded as paid in gameplay
    // whose video was watched; both records are looked up under the panel's item.
    if (panel && PlayerPersistentData::paidInGameplay(panel->item, id) && PlayerPersistentData::videoWatched(panel->item)) {
      if (ingameShopUI) ingameShopUI->useItem(id, t);
      panel->UnlockItem();
    }
  } else if (data && !data->hasShopItem(itemString, id) && data->checkBuy(price)) {
    // The coin button buys the item like a tap does, so it is owned in both shops from now on.
    data->unlockItem(itemString);
    // Hides the lock at once, without waiting for the list to be filled again.
    unlock();
  }
  Constant::wuchu();
  Scene* active = &Engine::current().scenes().active();
  if (panel && active->name() == "gameplay") PlayerPersistentData::setPaidInGameplay(panel->item, id);
  MainGameManager::Instance().IndexID = id;
  logLine(std::to_string(id));
}

namespace {
/// The list closes while the video plays; once it is watched a toast names what became the player's.
void unlockWithToast(SHOP_TYPE type, int id) {
  videoUnlock(type, id, [type, id] { toast(itemGranted(type, id)); });
}
}  // namespace

void ShopItemUI::_GetRole(int id) { unlockWithToast(SHOP_TYPE::DOLL, id); }
void ShopItemUI::_GetProp(int id) { unlockWithToast(SHOP_TYPE::PROP, id); }
void ShopItemUI::_GetVehicle(int id) { unlockWithToast(SHOP_TYPE::VEHICLE, id); }

void ShopItemUI::LockCilck() {
  // A key that does not parse becomes COIN, which has no case here and so starts no video.
  switch (keyCategory(itemString).value_or(SHOP_TYPE::COIN)) {
    case SHOP_TYPE::DOLL: _GetRole(id); break;
    case SHOP_TYPE::PROP: _GetProp(id); break;
    case SHOP_TYPE::VEHICLE: _GetVehicle(id); break;
    default: break;  // kits and levels have no video unlock here
  }
}

std::string ShopItemUI::LockMeassge() const { return videoUnlockOffer(keyCategory(itemString).value_or(SHOP_TYPE::COIN)); }

void ShopItemUI::Hide() { startRoutine(hideShopPanel()); }

Routine ShopItemUI::hideShopPanel() {
  co_await waitSeconds(0.1);
  // The panel is looked up after the wait, so one that disappeared in that tenth of a second is
  // simply not found.
  if (SceneObject* panel = Engine::current().scenes().findWithTag(IngameShopUI::kPanelTag)) panel->setActive(false);
}

}  // namespace tumble
