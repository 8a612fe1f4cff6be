/*
 * Fills one grid with the items of a chosen type and turns a choice into a purchase or a change to
 * the run. showList empties the grid, notes the type and the placer, and builds the entries,
 * handing each a pointer to this list. Buying goes through showUnlockDiaglog to unlockItem; using
 * goes through useItem, which ends in hide. The select methods open a list directly or from a
 * video's callback, except selectPropss, which only takes locks off entries already built.
 */
#include "game/ui/IngameShopUI.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/GameRun.h"
#include "game/core/InstantiateObject.h"
#include "game/data/DisplayName.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/RewardSettings.h"
#include "game/host/Constant.h"
#include "game/levels/PropPlacer.h"
#include "game/ui/ItemChangeNameManager.h"
#include "game/ui/ShopCoinPanel.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopEntry.h"
#include "game/ui/ShopItemUI.h"

namespace tumble {

namespace {

// Each awake overwrites this one slot, so the list created last answers to instance() and no
// release step is needed when another takes over.
Ref<IngameShopUI>& createdShop() {
  static Ref<IngameShopUI> shop;
  return shop;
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
    // DOLL lands here too, as it has no case of its own.
    default:
      return E_Item::Role;
  }
}

}  // namespace

// The Chinese strings are look-up keys, not screen text, so editing one breaks its match with the
// pack's entry. A type without a list gets an empty key.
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

IngameShopUI* IngameShopUI::instance() { return createdShop().get(); }

void IngameShopUI::awake() {
  createdShop() = this;
  gameFlowData = GameFlowData::instance();
  playerPersistentData = PlayerPersistentData::instance();
}

void IngameShopUI::showList(SHOP_TYPE type, PropPlacer* placer) {
  if (dialog) dialog->setActive(true);
  // A panel closed behind a video unlock keeps its entries; the new list replaces them.
  if (grid) clearEntries(grid->transform());
  // useItem places a chosen prop through this placer; the lists opened by the buttons pass null.
  placerProccessing = placer;
  t = type;
  // The pack in use decides, so the banner speaks the language of the rest of this start.
  if (lbBanner)
    lbBanner->setText(chinesePackSelected() ? selectedLangpack().text(bannerKey(type, true), bannerKey(type, false))
                                            : selectedLangpack().text(bannerKey(type, false)));
  if (coinPanel) coinPanel->item = panelCategory(type);
  // awake may have run before the flow data existed, so a missing one is looked up again here.
  if (!gameFlowData) gameFlowData = GameFlowData::instance();
  const GameFlowData::ItemPool* pool = gameFlowData ? gameFlowData->pool(type) : nullptr;
  if (!pool || !grid || !shopItemUITemplate) return;
  // useItem passes the id -1 on unchanged, so the run's create and place calls have to take it as
  // the empty choice.
  if (type != SHOP_TYPE::DOLL)
    shopItemUITemplate(grid->transform()).setItem(-1, selectedLangpack().text("none"), 0, type, this);
  for (const InstantiateObject* item : *pool)
    if (item->templateLoaded())
      shopItemUITemplate(grid->transform()).setItem(item->id, displayName(*item), item->price, type, this);
  // The layout follows the last added entry, and the scroll view goes back to its start only after
  // that.
  grid->reposition();
  if (scrollView) scrollView->resetPosition();
}

// Despite the name no dialog opens: with enough coins the purchase is noted in the three fields
// and carried out at once. unlock() works from those notes, and an entry gone by then is simply
// passed as null.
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
  // checkBuy has to succeed before anything is unlocked; otherwise the item stays locked in both
  // the store and the list.
  if (!data || !data->checkBuy(price)) return;
  data->unlockItem(itemString);
  if (entry) entry->unlock();
}

void IngameShopUI::useItem(int id, SHOP_TYPE type) {
  GameRun* gc = gameController.get();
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
  // The list closes even without a run or a placer, when nothing was put in.
  hide();
}

void IngameShopUI::hide() {
  if (dialog) dialog->setActive(false);
  if (grid) clearEntries(grid->transform());
}

// The lists the in-game buttons open.

namespace {

void recordListName(E_ChangeName n) {
  if (ItemChangeNameManager* m = ItemChangeNameManager::Instance()) m->changeName = n;
}

void openList(IngameShopUI& shop, int screenState, E_ChangeName name, SHOP_TYPE type) {
  Constant::changeState(screenState);
  Constant::wuchu();
  recordListName(name);
  shop.showList(type, nullptr);
}

// The coins are granted and the list's name recorded even if the shop is gone when the callback
// runs; only opening the list needs the Ref to be alive.
void rewardedList(IngameShopUI& shop, E_ChangeName name, SHOP_TYPE type) {
  Ref<IngameShopUI> self(&shop);
  Constant::openVideo([self, name, type] {
    PlayerPersistentData::grantCoins(rewardSettings().videoListCoins);
    recordListName(name);
    if (self) self->showList(type, nullptr);
  });
}

}  // namespace

void IngameShopUI::selectDolls() { openList(*this, 11, E_ChangeName::selectDolls, SHOP_TYPE::DOLL); }
void IngameShopUI::selectVehicles() { openList(*this, 12, E_ChangeName::selectVehicles, SHOP_TYPE::VEHICLE); }
void IngameShopUI::selectKits() { openList(*this, 13, E_ChangeName::selectKits, SHOP_TYPE::KIT); }

void IngameShopUI::selectDollss() { rewardedList(*this, E_ChangeName::selectDolls, SHOP_TYPE::DOLL); }
void IngameShopUI::selectVehicless() { rewardedList(*this, E_ChangeName::selectVehicles, SHOP_TYPE::VEHICLE); }
void IngameShopUI::selectKitss() { rewardedList(*this, E_ChangeName::selectKits, SHOP_TYPE::KIT); }

void IngameShopUI::selectPropss() {
  ShopCoinPanel* panel = ShopCoinPanel::onCanvas();
  // Entries are unlocked by position below, so in a list of another category the same positions
  // would stand for other items.
  if (!panel || panel->item != E_Item::SelectProps) return;
  SceneObject* entries = nullptr;
  for (Scene* s : Engine::current().scenes().loaded())
    if ((entries = s->find(ShopCoinUI::kShopGridPath))) break;
  if (!entries) return;
  // The prop list is walked by position. Entry 0 is the empty choice; entry i + 1 is prop i, open
  // once paid for here and the video watched, or bought with its coin button. The content says
  // how many props are looked at (9 of the 10).
  auto unlock = [entries](size_t entry) {
    if (SceneObject* lock = lockOfEntry(entries->child(entry))) lock->setActive(false);
  };
  unlock(0);
  bool videoWatched = PlayerPersistentData::videoWatched(E_Item::SelectProps);
  for (int i = 0; i < rewardSettings().propLocksChecked; ++i) {
    // Paying in gameplay counts only together with the watched video, while the coin button opens
    // its prop by itself. With i = 3, either way opens entry 4.
    bool paidHere = PlayerPersistentData::paidInGameplay(E_Item::SelectProps, i) && videoWatched;
    if (paidHere || PlayerPersistentData::selectPropsCoinBtn(i)) unlock(static_cast<size_t>(i) + 1);
  }
}

}  // namespace tumble
