/*
 * Fills one shared grid with the entries of whichever category is open and carries out purchases.
 * Each category call clears the grid, builds an entry per sellable item and marks its tab; layout
 * follows on the next frame. A tapped entry comes back through showUnlockDiaglog, which leads to
 * the coin check, the unlock in the player's data and the entry's new look.
 */
#include "game/ui/MenuShopUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Grid.h"
#include "engine/ui/ScrollView.h"
#include "game/core/InstantiateObject.h"
#include "game/data/DisplayName.h"
#include "game/data/GameFlowData.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopItemMenu.h"

namespace tumble {

void MenuShopUI::awake() {
  gameFlowData = GameFlowData::instance();
  playerPersistentData = PlayerPersistentData::instance();
}

void MenuShopUI::showCategory(SHOP_TYPE type, int button) {
  // Entries of the last category share this grid, so they go before the new ones are added.
  ClearGrid();
  showList(type);
  SetButton(button);
}

// The second argument is the tab's index in buttonsCategory, so that list must run dolls,
// vehicles, kits, props.
void MenuShopUI::ShowShopChar() { showCategory(SHOP_TYPE::DOLL, 0); }
void MenuShopUI::ShowShopVehicle() { showCategory(SHOP_TYPE::VEHICLE, 1); }
void MenuShopUI::ShowShopItem() { showCategory(SHOP_TYPE::KIT, 2); }
void MenuShopUI::ShowShopProp() { showCategory(SHOP_TYPE::PROP, 3); }

void MenuShopUI::showList(SHOP_TYPE type) {
  if (menuPanel) menuPanel->setActive(false);
  if (shopdialog) shopdialog->setActive(true);
  t = type;
  // The catalogue may not have existed yet when awake ran, so it is looked up again here.
  if (!gameFlowData) gameFlowData = GameFlowData::instance();
  const GameFlowData::ItemPool* pool = gameFlowData ? gameFlowData->pool(type) : nullptr;
  if (!pool || !grid || !shopItemUITemplate) return;
  for (const InstantiateObject* item : *pool) {
    // Free items are not sold; one whose template failed to load would build nothing.
    if (item->price == 0 || !item->templateLoaded()) continue;
    ShopItemMenu& entry = shopItemUITemplate(grid->transform());
    entry.setItem(item->id, displayName(*item), item->price, type, this);
    entry.transform().setLocalScale({1, 1, 1});
  }
  startRoutine(resetPosNextFrame());
}

Routine MenuShopUI::resetPosNextFrame() {
  co_await nextFrame();
  resetPos();
}

void MenuShopUI::SetButton(int id) {
  for (size_t i = 0; i < buttonsCategory.size(); ++i) {
    const CategoryTab& tab = buttonsCategory[i];
    // Exactly one tab matches a valid id; an id outside the list leaves all of them in their
    // unselected look.
    bool selected = static_cast<int>(i) == id;
    if (tab.selectedLook) tab.selectedLook->setActive(selected);
    if (tab.otherLook) tab.otherLook->setActive(!selected);
  }
}

void MenuShopUI::resetPos() {
  if (grid) grid->reposition();
  if (scrollView) scrollView->resetPosition();
}

void MenuShopUI::showUnlockDiaglog(const std::string& itemString, int price, ShopItemMenu* entry) {
  if (!checkEnoughCoin(price)) return;
  // The purchase is remembered before it is made, so unlock() can run the same one again from
  // these fields.
  iString = itemString;
  iPrice = price;
  iProccessing = entry;
  unlockItem(itemString, price, entry);
}

void MenuShopUI::unlock() { unlockItem(iString, iPrice, iProccessing.get()); }

void MenuShopUI::unlockItem(const std::string& itemString, int price, ShopItemMenu* entry) {
  PlayerPersistentData* data = playerPersistentData ? playerPersistentData.get() : PlayerPersistentData::instance();
  // checkBuy has to succeed before anything is unlocked; on failure both the stored data and the
  // entry stay as they were.
  if (!data || !data->checkBuy(price)) return;
  data->unlockItem(itemString);
  // The entry may be gone, for instance after the grid was cleared; the item is unlocked in the
  // data all the same.
  if (entry) entry->unlock();
}

void MenuShopUI::hide() {
  if (menuPanel) menuPanel->setActive(true);
  if (shopdialog) shopdialog->setActive(false);
  ClearGrid();
}

void MenuShopUI::ClearGrid() {
  if (grid) clearEntries(grid->transform());
}

}  // namespace tumble
