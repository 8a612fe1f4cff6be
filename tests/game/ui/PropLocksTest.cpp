/*
 * Checks which locks IngameShopUI::selectPropss opens in the prop list. It reads the stored
 * purchases from Prefs and switches the lock objects in the grid, but only while the coin panel is
 * set to the props category. The shop finds grid and panel by their place in the scene, so SetUp
 * rebuilds those places exactly.
 */
#include "HudWorld.h"

#include "engine/platform/Prefs.h"
#include "game/ui/IngameShopUI.h"
#include "game/ui/ShopCoinPanel.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopEntry.h"

namespace tumble::test {
namespace {

// The prop list's grid at its path with eleven entries (the empty choice, then props 0..9), each
// with a picture and a lock (its shop entry's), and the coin panel as the sixth child of "Canvas".
struct PropLocksTest : HudWorld {
  ShopCoinPanel* coinPanel = nullptr;
  IngameShopUI* shop = nullptr;
  SceneObject* grid = nullptr;
  void SetUp() override {
    HudWorld::SetUp();
    begin();
    SceneObject* root = find("UI Root");
    ASSERT_TRUE(root);
    SceneObject* at = root;
    // Walks down the path and creates just the steps that HudWorld does not have, so no second
    // object of the same name hides the right one.
    for (const char* name : {"PanelShop", "Dialog", "Scroll View", "Grid"})
      at = at->find(name) ? at->find(name) : &SceneObject::create(name, &at->transform());
    grid = at;
    for (int i = 0; i < 11; ++i) {
      SceneObject& entry = SceneObject::create("Entry" + std::to_string(i), &grid->transform());
      // The picture has to come before the lock: the lock is then child 1, where locked() looks
      // for it.
      SceneObject::create("Picture", &entry.transform());
      entry.addComponent<ShopEntry>().locker = &SceneObject::create("Lock", &entry.transform());
    }
    SceneObject& canvas = SceneObject::create(ShopCoinPanel::kCanvas);
    // Fillers take the places before `kCanvasChild`, so the coin panel made next lands on exactly
    // that index.
    for (size_t i = 0; i < ShopCoinPanel::kCanvasChild; ++i) SceneObject::create("Popup", &canvas.transform());
    coinPanel = &SceneObject::create("CoinPanel", &canvas.transform()).addComponent<ShopCoinPanel>();
    // If the path led to another grid, the checks would watch locks that the shop never touches.
    ASSERT_EQ(find(ShopCoinUI::kShopGridPath), grid);
    shop = &SceneObject::create("Shop").addComponent<IngameShopUI>();
  }
  bool locked(int entry) const { return grid->child(static_cast<size_t>(entry))->child(1)->activeSelf(); }
};

TEST_F(PropLocksTest, ThePropListsLocksOpenForPropsPaidForWithTheVideoWatchedOrBoughtWithCoins) {
  coinPanel->item = E_Item::SelectProps;
  Prefs& prefs = Prefs::shared();
  // Keys count props and the grid counts entries, with the empty choice in front: prop 2 is entry
  // 3, prop 4 is entry 5 and prop 6 is entry 7.
  prefs.setInt("SelectProps2", 1);
  prefs.setInt("SelectProps4", 1);
  prefs.setInt("SelectPropsCoinBtn6", 1);
  prefs.setInt("SelectPropsCoinBtn9", 1);  // beyond prop 8: not looked at
  shop->selectPropss();
  EXPECT_FALSE(locked(0)) << "the empty choice";
  EXPECT_TRUE(locked(3)) << "paid for, but no video watched yet";
  EXPECT_FALSE(locked(7)) << "bought with its coin button";
  EXPECT_TRUE(locked(10));
  // The mark for the watched video. With it the paid props 2 and 4 open as well, while entry 7
  // needed no video.
  prefs.setInt("SelectPropss", 1);
  shop->selectPropss();
  for (int entry = 1; entry <= 10; ++entry)
    EXPECT_EQ(locked(entry), entry != 3 && entry != 5 && entry != 7) << "entry " << entry;
}

TEST_F(PropLocksTest, APanelOfAnotherCategoryLeavesTheLocksAlone) {
  coinPanel->item = E_Item::Car;
  // With the props category this would open entry 2. Here even the empty choice keeps its lock, so
  // the call changed nothing.
  Prefs::shared().setInt("SelectPropsCoinBtn1", 1);
  shop->selectPropss();
  for (int entry = 0; entry <= 10; ++entry) EXPECT_TRUE(locked(entry)) << "entry " << entry;
}

}  // namespace
}  // namespace tumble::test
