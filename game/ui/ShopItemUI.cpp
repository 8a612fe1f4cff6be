#include "game/ui/ShopItemUI.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/EventManager.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/MainGameManager.h"
#include "game/ui/ShopCoinPanel.h"

namespace tumble {

namespace {

Ref<ShopItemUI>& lastCreated() {
  static Ref<ShopItemUI> entry;
  return entry;
}

std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == at)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

void videoUnlock(const char* prefix, int id) {
  Constant::openVideo([prefix, id] {
    Prefs::shared().setInt(prefix + std::to_string(id), 1);
    logLine(std::string("获得奖励") + prefix + std::to_string(id));
  });
}

/// The key prefix and category flag the coin button records for the video unlock panel's category.
struct PanelKeys {
  const char* prefix;
  const char* flag;
};
PanelKeys panelKeys(E_Item item) {
  switch (item) {
    case E_Item::Role:
      return {"Role", "Roles"};
    case E_Item::Car:
      return {"Car", "Cars"};
    case E_Item::Item:
      return {"Item", "Items"};
    case E_Item::SelectProps:
      return {"SelectProps", "SelectPropss"};
  }
  return {"", ""};
}

}  // namespace

ShopItemUI* ShopItemUI::instance() { return lastCreated().get(); }

void ShopItemUI::awake() { lastCreated() = this; }

void ShopItemUI::setItem(int newId, const std::string& name, int newPrice, SHOP_TYPE type, IngameShopUI* owner) {
  ingameShopUI = owner;
  fill(newId, name, newPrice, type);
  if (newId == -1) {
    if (labelPrice) labelPrice->setText("无道具");
    if (locker) locker->setActive(false);
    return;
  }
  lockAndFollowCoins();
}

void ShopItemUI::clickItem() {
  PlayerPersistentData* data = playerPersistentData ? playerPersistentData.get() : PlayerPersistentData::instance();
  if (data && data->hasShopItem(itemString, id)) {
    if (ingameShopUI) ingameShopUI->useItem(id, t);
    return;
  }
  if (Prefs::shared().getInt("Coin", 0) < price) {
    if (EventManager* hub = EventManager::instance()) {
      Ref<ShopItemUI> self(this);
      hub->TipPopup("Tip", "是否观看视频解锁" + LockMeassge(), [self] {
        if (self) self->confirmVideoUnlock();
      });
    }
  }
  MainGameManager::Instance().IndexID = id;
  if (ingameShopUI) ingameShopUI->showUnlockDiaglog(itemString, price, this);
}

void ShopItemUI::confirmVideoUnlock() {
  LockCilck();
  Prefs::shared().save();
  startRoutine(hideShopPanel());
}

void ShopItemUI::clickItemBtn() {
  ShopCoinPanel* panel = ShopCoinPanel::onCanvas();
  PanelKeys keys = panel ? panelKeys(panel->item) : PanelKeys{nullptr, nullptr};
  Prefs& prefs = Prefs::shared();
  PlayerPersistentData* data = playerPersistentData ? playerPersistentData.get() : PlayerPersistentData::instance();
  int balance = data ? data->Coin() : prefs.getInt("Coin", 0);
  if (balance < price) {
    if (keys.prefix && prefs.getInt(keys.prefix + std::to_string(id)) == 1 && prefs.getInt(keys.flag) == 1) {
      if (ingameShopUI) ingameShopUI->useItem(id, t);
      panel->UnlockItem();
    }
  } else if (data && !data->hasShopItem(itemString, id) && data->checkBuy(price)) {
    // The coin button buys the item like a tap does, so it is owned in both shops from now on.
    data->unlockItem(itemString);
    unlock();
  }
  Constant::wuchu();
  Scene* active = &Engine::current().scenes().active();
  if (keys.prefix && active->name() == "gameplay") prefs.setInt(keys.prefix + std::to_string(id), 1);
  MainGameManager::Instance().IndexID = id;
  logLine(std::to_string(id));
}

void ShopItemUI::_GetRole(int id) { videoUnlock("DOLL", id); }
void ShopItemUI::_GetProp(int id) { videoUnlock("PROP", id); }
void ShopItemUI::_GetVehicle(int id) { videoUnlock("VEHICLE", id); }

void ShopItemUI::LockCilck() {
  std::string first = split(itemString, 'O').front();
  if (first == "D")
    _GetRole(id);
  else if (first == "PR")
    _GetProp(id);
  else if (split(itemString, 'E').front() == "V")
    _GetVehicle(id);
}

std::string ShopItemUI::LockMeassge() const {
  std::string first = split(itemString, 'O').front();
  if (first == "D") return "角色";
  if (first == "PR") return "道具";
  if (split(itemString, 'E').front() == "V") return "车辆";
  return {};
}

void ShopItemUI::Hide() { startRoutine(hideShopPanel()); }

Routine ShopItemUI::hideShopPanel() {
  co_await waitSeconds(0.1);
  if (SceneObject* panel = Engine::current().scenes().findWithTag(IngameShopUI::kPanelTag)) panel->setActive(false);
}

}  // namespace tumble
