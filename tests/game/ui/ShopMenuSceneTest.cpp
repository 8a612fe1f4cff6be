/*
 * Checks the menu's shop inside the real menu scene, from the click that opens it to the purchase.
 * Content is loaded before the scene, frames run so that its objects start, and then buttons and
 * entries are triggered directly through their events and methods. The results are read from the
 * visible panels, the coin balance and the stored list of owned items. The second test follows
 * what happens when the coins fall short: a vehicle leads to a video offer, a kit only to a toast.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "game/data/PlayerPersistentData.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/MenuShopUI.h"
#include "game/ui/ShopCoinUI.h"
#include "game/ui/ShopItemMenu.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/MyScript.h"
#include "game/ui/ShopEntry.h"
#include "MenuWorld.h"

namespace tumble::test {
namespace {

TEST(ShopMenuSceneTest, TheMenuSceneOpensItsShopByCategoryAndBuysWithCoins) {
  log::setStderr(false);
  Engine engine;
  ContentProblems problems;
  ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
  registerMenuScene(engine);
  engine.scenes().load(kMenuScene);
  engine.runFrames(2);
  // Passing true includes inactive objects in the search.
  MenuShopUI* shop = engine.scenes().findObjectOfType<MenuShopUI>(true);
  ASSERT_TRUE(shop);
  EXPECT_TRUE(ShopCoinUI::instance()) << "the coin counter is on this screen too";
  SceneObject* open = engine.scenes().find("Menu UI Root/MenuPanel/ShopButton");
  ASSERT_TRUE(open);
  // Raises the click event itself, so no pointer input or hit test is involved.
  open->getComponent<Button>()->onClick.raise();
  engine.runFrames(2);
  EXPECT_TRUE(shop->shopdialog->activeSelf());
  EXPECT_FALSE(shop->menuPanel->activeSelf());

  struct Case {
    void (MenuShopUI::*show)();
    int selected;
  };
  // The tabs run dolls 0, vehicles 1, kits 2, props 3, which isn't the order they are opened in
  // here. Dolls come last on purpose: the entry checks after the loop expect the doll list to be
  // showing.
  for (Case c : {Case{&MenuShopUI::ShowShopVehicle, 1}, Case{&MenuShopUI::ShowShopItem, 2},
                 Case{&MenuShopUI::ShowShopProp, 3}, Case{&MenuShopUI::ShowShopChar, 0}}) {
    (shop->*c.show)();
    for (int i = 0; i < 4; ++i) {
      const MenuShopUI::CategoryTab& tab = shop->buttonsCategory[static_cast<size_t>(i)];
      // Each tab has two looks, and exactly one of them may be active, so both are checked for all
      // four tabs after every switch.
      EXPECT_EQ(tab.selectedLook->activeSelf(), i == c.selected) << "tab " << i << " after " << c.selected;
      EXPECT_EQ(tab.otherLook->activeSelf(), i != c.selected) << "tab " << i << " after " << c.selected;
    }
  }
  // Lets a frame pass after the quick category switches before the first child is taken as the
  // current list's first entry.
  engine.runFrames(1);
  ASSERT_FALSE(shop->grid->object().children().empty());
  ShopItemMenu& first = *shop->grid->object().child(0)->getComponent<ShopItemMenu>();
  EXPECT_EQ(first.itemString, "DOLL1") << "the free doll is not sold";

  // One coin short and then the exact price test both sides of the limit; the second purchase
  // leaves a balance of 0.
  Prefs::shared().setInt("Coin", first.price - 1);
  first.clickItem();
  EXPECT_TRUE(first.locked()) << "too few coins buy nothing";
  Prefs::shared().setInt("Coin", first.price);
  first.clickItem();
  EXPECT_FALSE(first.locked());
  EXPECT_EQ(PlayerPersistentData::instance()->Coin(), 0);
  EXPECT_EQ(Prefs::shared().getString("ShopItemOwned"), "LEVEL0-DOLL0-DOLL1");
  shop->hide();
  EXPECT_TRUE(shop->menuPanel->activeSelf());
  log::setStderr(true);
}

}  // namespace
}  // namespace tumble::test

namespace tumble::test {
namespace {

// The reference lasts only as long as the current list, so it is fetched again after a category
// change. The grid must not be empty.
ShopItemMenu& firstEntry(MenuShopUI& shop) { return *shop.grid->object().child(0)->getComponent<ShopItemMenu>(); }

TEST(ShopMenuSceneTest, WithTooFewCoinsTheMenuShopSaysSoWithTheInGameShopsOfferOrForAKitATip) {
  MenuWorld world;
  world.openMenu();
  MenuShopUI& shop = *world.engine.scenes().findObjectOfType<MenuShopUI>(true);
  MyScript* tip = nullptr;
  // The scene holds several MyScript popups, told apart by `mode`; 1 is the one that answers tips.
  // They hide at start, so the search has to include inactive objects.
  for (MyScript* s : world.engine.scenes().findObjectsOfType<MyScript>(true))
    if (s->mode == 1) tip = s;
  ASSERT_TRUE(tip);

  shop.ShowShopVehicle();
  ShopItemMenu& bicycle = firstEntry(shop);
  // `Coin` with an argument sets the balance; without one it reads it.
  PlayerPersistentData::instance()->Coin(bicycle.price - 1);
  bicycle.clickItem();
  EXPECT_TRUE(bicycle.locked()) << "nothing is bought";
  ASSERT_TRUE(tip->object().activeSelf());
  EXPECT_EQ(tip->text->text(), videoUnlockOffer(SHOP_TYPE::VEHICLE));
  tip->btn->onClick.raise();  // the video plays at once outside a store build
  EXPECT_FALSE(bicycle.locked()) << "the video unlocks it, as in the gameplay scene";
  EXPECT_TRUE(PlayerPersistentData::ownedFlag(bicycle.itemString));
  // The video pays for the item, so the coins stay as they were.
  EXPECT_EQ(PlayerPersistentData::Coin(), bicycle.price - 1);

  // Closed by hand, so that finding it inactive further down shows the kit did not open it.
  tip->object().setActive(false);
  shop.ShowShopItem();
  world.engine.runFrames(1);
  ShopItemMenu& missile = firstEntry(shop);
  PlayerPersistentData::instance()->Coin(0);
  missile.clickItem();
  EXPECT_FALSE(tip->object().activeSelf()) << "no video unlocks a kit";
  HostOverlay& overlay = HostOverlay::ensure();
  ASSERT_TRUE(overlay.toast && overlay.toastText);
  EXPECT_TRUE(overlay.toast->activeSelf());
  EXPECT_EQ(overlay.toastText->text(), selectedLangpack().text(ShopItemMenu::kTooFewCoinsKey));
  // Guards the comparison above, which would also hold if both texts were empty.
  EXPECT_FALSE(overlay.toastText->text().empty());
  EXPECT_TRUE(missile.locked());
}

}  // namespace
}  // namespace tumble::test
