#include "game/ui/IngameShopUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/GameRun.h"
#include "game/core/InstantiateObject.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/levels/PropPlacer.h"
#include "game/ui/ShopCoinPanel.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopItemUI.h"

namespace tumble {

namespace {

Ref<IngameShopUI>& created() {
  static Ref<IngameShopUI> shop;
  return shop;
}

const std::string& displayName(const InstantiateObject& item) {
  return PlayerPersistentData::chineseChosen() && !item.itemNameZH.empty() ? item.itemNameZH : item.itemName;
}

/// The unlock panel's category for a list, so its coin-button keys name the items shown.
E_Item panelCategory(SHOP_TYPE t) {
  switch (t) {
    case SHOP_TYPE::VEHICLE:
      return E_Item::Car;
    case SHOP_TYPE::KIT:
      return E_Item::Item;
    case SHOP_TYPE::PROP:
      return E_Item::SelectProps;
    default:
      return E_Item::Role;
  }
}

}  // namespace

std::string bannerKey(SHOP_TYPE t, bool chinese) {
  switch (t) {
    case SHOP_TYPE::DOLL:
      return chinese ? "选择角色" : "selectdoll";
    case SHOP_TYPE::VEHICLE:
      return chinese ? "选择车辆" : "selectvehicle";
    case SHOP_TYPE::KIT:
      return chinese ? "选择装备" : "selectkit";
    case SHOP_TYPE::PROP:
      return chinese ? "选择道具" : "selectprop";
    default:
      return {};
  }
}

IngameShopUI* IngameShopUI::instance() { return created().get(); }

void IngameShopUI::awake() {
  created() = this;
  gameFlowData = GameFlowData::instance();
  playerPersistentData = PlayerPersistentData::instance();
  gameController = GameRun::current();
}

void IngameShopUI::showList(SHOP_TYPE type, PropPlacer* placer) {
  if (dialog) dialog->setActive(true);
  // A panel closed behind a video unlock keeps its entries; the new list replaces them.
  if (grid) clearEntries(grid->transform());
  placerProccessing = placer;
  t = type;
  if (lbBanner) lbBanner->setText(selectedLangpack().text(bannerKey(type, PlayerPersistentData::chineseChosen())));
  if (coinPanel) coinPanel->item = panelCategory(type);
  if (!gameFlowData) gameFlowData = GameFlowData::instance();
  const GameFlowData::ItemPool* pool = gameFlowData ? gameFlowData->pool(type) : nullptr;
  if (!pool || !grid || !shopItemUITemplate) return;
  if (type != SHOP_TYPE::DOLL)
    shopItemUITemplate(grid->transform()).setItem(-1, selectedLangpack().text("none"), 0, type, this);
  for (const InstantiateObject* item : *pool)
    shopItemUITemplate(grid->transform()).setItem(item->id, displayName(*item), item->price, type, this);
  grid->reposition();
  if (scrollView) scrollView->resetPosition();
}

void IngameShopUI::showUnlockDiaglog(const std::string& itemString, int price, ShopItemUI* entry) {
  if (!checkEnoughCoin(price)) return;
  iString = itemString;
  iPrice = price;
  iProccessing = entry;
  unlockItem(itemString, price, entry);
}

void IngameShopUI::unlock() { unlockItem(iString, iPrice, iProccessing.get()); }

void IngameShopUI::unlockItem(const std::string& itemString, int price, ShopItemUI* entry) {
  PlayerPersistentData* data = playerPersistentData ? playerPersistentData.get() : PlayerPersistentData::instance();
  if (!data || !data->checkBuy(price)) return;
  data->unlockItem(itemString);
  if (entry) entry->unlock();
}

void IngameShopUI::useItem(int id, SHOP_TYPE type) {
  GameRun* gc = gameController ? gameController.get() : GameRun::current();
  if (gc) {
    switch (type) {
      case SHOP_TYPE::DOLL:
        gc->createDoll(id);
        break;
      case SHOP_TYPE::VEHICLE:
        gc->createVehicle(id);
        break;
      case SHOP_TYPE::KIT:
        gc->createKit(id);
        break;
      case SHOP_TYPE::PROP:
        if (placerProccessing) gc->placeProp(id, *placerProccessing);
        break;
      default:
        break;
    }
  }
  hide();
}

void IngameShopUI::hide() {
  if (dialog) dialog->setActive(false);
  if (grid) clearEntries(grid->transform());
}

}  // namespace tumble
