/*
 * Runs the in-game shop lists, and the menu shop beside them, against the loaded catalogue. A test
 * opens a category, reads the entries built for it and taps them: a tap on a locked entry buys it
 * if the coins suffice, and in the in-game shop a tap on an owned one puts it into the run and
 * closes the dialog. Both shops work on the same coin balance and the same stored "ShopItemOwned"
 * string, which is how a purchase in one shows up in the other. Entries belong to the open list,
 * so they have to be looked up again after it closes or changes.
 */
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/kits/Kit.h"
#include "game/levels/Prop.h"
#include "game/scenes/ShopPanels.h"
#include "game/ui/MenuShopUI.h"
#include "game/ui/ShopItemMenu.h"
#include "game/vehicles/Vehicle.h"

namespace tumble::test {
namespace {

// gtest builds a new fixture for each test, so each starts with its own ShopWorld.
struct ShopListsTest : ::testing::Test {
  ShopWorld w;
};

TEST_F(ShopListsTest, TheDollListHasNoEmptyChoiceWhileTheOtherListsStartWithIt) {
  struct Case {
    const char* list;
    // A pointer to member lets one loop open each list through the same shop object.
    void (IngameShopUI::*open)();
    size_t poolSize;
    int firstId;
  };
  const Catalogue& cat = *loadedCatalogue();
  // The empty choice has id -1 and takes the first place, which adds one to the pool size. The
  // doll list has no such entry, so its count is the plain pool size and it begins with id 0.
  const Case cases[] = {{"dolls", &IngameShopUI::selectDolls, cat.dolls.size(), 0},
                        {"vehicles", &IngameShopUI::selectVehicles, cat.vehicles.size() + 1, -1},
                        {"kits", &IngameShopUI::selectKits, cat.kits.size() + 1, -1}};
  for (const Case& c : cases) {
    (w.shop().*c.open)();
    ASSERT_TRUE(w.dialogOpen()) << c.list;
    EXPECT_EQ(w.entries(), c.poolSize) << c.list;
    EXPECT_EQ(w.entry(0).id, c.firstId) << c.list;
    w.shop().hide();
    w.frames();
  }
  // Props are listed through a placer, so they are checked outside the table: prop selection is
  // switched on first, then the placer opens the list.
  w.gc().selectProps();
  w.placer().Choose();
  EXPECT_EQ(w.entries(), cat.props.size() + 1);
  EXPECT_EQ(w.entry(0).id, -1);
  EXPECT_EQ(w.entry(0).labelPrice->text(), selectedLangpack().text("noitem"));
  EXPECT_FALSE(w.entry(0).locked()) << "the empty choice is always owned";
}

TEST_F(ShopListsTest, ChoosingTheEmptyChoiceRemovesTheVehicleOrTheKitOrEmptiesThePlacer) {
  w.gc().createVehicle(0);
  w.gc().createKit(0);
  w.gc().placeProp(0, w.placer());
  w.frames();
  // All three must be present first, or the checks for their absence below would prove nothing.
  ASSERT_TRUE(w.gc().currentVehicle && w.gc().currentKit && w.placer().currentProp);

  w.shop().selectVehicles();
  // `entry` goes by position, so 0 is the empty choice with id -1; `item` in the later tests goes
  // by id.
  w.entry(0).clickItem();
  EXPECT_FALSE(w.dialogOpen()) << "choosing an owned entry ends the visit";
  w.shop().selectKits();
  w.entry(0).clickItem();
  w.gc().selectProps();
  w.placer().Choose();
  w.entry(0).clickItem();
  w.frames();
  EXPECT_FALSE(w.gc().currentVehicle);
  // The remembered id becomes the empty choice's own -1.
  EXPECT_EQ(w.gc().lastVehicleID, -1);
  EXPECT_FALSE(w.gc().currentKit);
  EXPECT_EQ(w.gc().lastKitID, -1);
  EXPECT_FALSE(w.placer().currentProp);
  EXPECT_EQ(w.entries(), 0u) << "closing the list removes its entries";
}

TEST_F(ShopListsTest, ALockedEntryIsBoughtByATapAndGoesIntoTheRunWithTheNext) {
  w.coins(50000);
  w.shop().selectVehicles();
  ShopItemUI& bike = w.item(2);
  ASSERT_TRUE(bike.locked());
  bike.clickItem();
  EXPECT_EQ(w.data().Coin(), 50000 - bike.price);
  EXPECT_FALSE(bike.locked());
  EXPECT_TRUE(w.dialogOpen()) << "bought, not yet used";
  EXPECT_FALSE(w.gc().currentVehicle);
  bike.clickItem();
  w.frames();
  ASSERT_TRUE(w.gc().currentVehicle);
  EXPECT_EQ(w.gc().currentVehicle->id, 2);
  // The price is read from the catalogue because `bike` referred to an entry of the list that has
  // now closed, and closing removes the entries.
  EXPECT_EQ(w.data().Coin(), 50000 - loadedCatalogue()->vehicles[2]->price) << "using it costs nothing more";
  EXPECT_FALSE(w.dialogOpen());
}

TEST_F(ShopListsTest, AFreeItemIsListedInGameWithItsLockButNeverInTheMenuShop) {
  // Nothing owned at all: even the free first doll is locked until it is taken.
  w.prefs().setString("ShopItemOwned", "LEVEL0");
  w.shop().selectDolls();
  ShopItemUI& free = w.item(0);
  EXPECT_EQ(free.price, 0);
  EXPECT_TRUE(free.locked());
  free.clickItem();
  EXPECT_FALSE(free.locked()) << "a price of 0 is always affordable";
  w.shop().hide();

  SceneObject& menu = SceneObject::create("Menu");
  MenuShopUI& menuShop = buildMenuShop(w.engine.scenes().active().find("UI Root")->transform(), &menu);
  menuShop.ShowShopChar();
  EXPECT_FALSE(menu.activeSelf()) << "the shop replaces the menu panel";
  size_t priced = 0;
  // Adds 1 for each doll with a price, the number of entries the menu shop should list.
  for (auto& d : loadedCatalogue()->dolls) priced += d->price != 0;
  const auto& listed = menuShop.grid->object().children();
  EXPECT_EQ(listed.size(), priced);
  for (auto& e : listed) EXPECT_NE(e->getComponent<ShopItemMenu>()->price, 0);
  menuShop.hide();
  EXPECT_TRUE(menu.activeSelf());
  EXPECT_TRUE(menuShop.grid->object().children().empty());
}

TEST_F(ShopListsTest, AnItemWhoseTemplateFailedToLoadIsOfferedInNeitherShop) {
  InstantiateObject broken;
  broken.id = 41;
  broken.price = 100;
  broken.templateName = "noSuchVehicle";
  // The pool holds a bare pointer to this local object, so it must be taken out again before the
  // test returns.
  GameFlowData::instance()->vehiclePool.push_back(&broken);
  // Looks for either shop's entry component, so one lambda serves both grids; a component that an
  // entry lacks comes back null and is skipped.
  auto lists = [](const SceneObject& grid) {
    for (auto& e : grid.children()) {
      const auto* ingame = e->getComponent<ShopItemUI>();
      const auto* menu = e->getComponent<ShopItemMenu>();
      if ((ingame && ingame->id == 41) || (menu && menu->id == 41)) return true;
    }
    return false;
  };

  w.shop().selectVehicles();
  EXPECT_EQ(w.entries(), loadedCatalogue()->vehicles.size() + 1) << "the empty choice and every vehicle that loaded";
  EXPECT_FALSE(lists(w.grid()));
  w.shop().hide();

  SceneObject& menu = SceneObject::create("Menu");
  MenuShopUI& menuShop = buildMenuShop(w.engine.scenes().active().find("UI Root")->transform(), &menu);
  menuShop.ShowShopVehicle();
  // Makes sure there are entries to search, as an empty grid would pass the next check too.
  EXPECT_FALSE(menuShop.grid->object().children().empty());
  EXPECT_FALSE(lists(menuShop.grid->object())) << "no coins go on an item that builds nothing";
  GameFlowData::instance()->vehiclePool.pop_back();
}

TEST_F(ShopListsTest, BothShopsShareOneOwnedList) {
  w.coins(50000);
  SceneObject& menu = SceneObject::create("Menu");
  MenuShopUI& menuShop = buildMenuShop(w.engine.scenes().active().find("UI Root")->transform(), &menu);
  // Searches the grid on each call, so no reference is kept across a rebuilt list. An unknown id
  // fails the test and falls back to the first entry, since a reference has to be returned; that
  // needs a grid that isn't empty.
  auto menuEntry = [&](int id) -> ShopItemMenu& {
    for (auto& e : menuShop.grid->object().children())
      if (auto* m = e->getComponent<ShopItemMenu>(); m->id == id) return *m;
    ADD_FAILURE() << "no menu entry " << id;
    return *menuShop.grid->object().child(0)->getComponent<ShopItemMenu>();
  };

  // Bought in the gameplay scene, owned in the menu shop.
  w.shop().selectVehicles();
  w.item(3).clickItem();
  menuShop.ShowShopVehicle();
  EXPECT_FALSE(menuEntry(3).locked());
  EXPECT_TRUE(menuEntry(4).locked());

  // Bought in the menu shop, owned in the gameplay scene; tapping an owned menu entry does nothing.
  int before = w.data().Coin();
  menuEntry(4).clickItem();
  EXPECT_EQ(w.data().Coin(), before - menuEntry(4).price);
  menuEntry(4).clickItem();
  EXPECT_EQ(w.data().Coin(), before - menuEntry(4).price);
  w.shop().hide();
  w.frames();
  // The list is opened again because the entries shown earlier were built before vehicle 4 was
  // bought in the menu.
  w.shop().selectVehicles();
  EXPECT_FALSE(w.item(4).locked());
  // New purchases are appended with a dash in the order they were made, whichever shop made them.
  EXPECT_EQ(w.prefs().getString("ShopItemOwned"), "LEVEL0-DOLL0-VEHICLE3-VEHICLE4");
}

TEST_F(ShopListsTest, ThePriceButtonShowsAffordableOnlyBelowTheBalanceYetAnEqualBalanceBuys) {
  struct Case {
    int balance;
    const char* sprite;
  };
  int price = loadedCatalogue()->vehicles[1]->price;
  // Tries one coin below the price, the exact price and one above. Only the last gets "btn_xanh",
  // so the look needs a balance strictly greater than the price.
  for (Case c : {Case{price - 1, "btn_xam"}, Case{price, "btn_xam"}, Case{price + 1, "btn_xanh"}}) {
    w.coins(c.balance);
    w.shop().selectVehicles();
    EXPECT_EQ(w.item(1).sprPrice->spriteName(), c.sprite) << "balance " << c.balance;
    w.shop().hide();
    w.frames();
  }
  // At exactly the price the button still has its "btn_xam" look, yet the tap below buys the item
  // and leaves 0 coins.
  w.coins(price);
  w.shop().selectVehicles();
  ShopItemUI& ball = w.item(1);
  ball.clickItem();
  EXPECT_FALSE(ball.locked());
  EXPECT_EQ(w.data().Coin(), 0);
  EXPECT_EQ(w.item(0).sprPrice->spriteName(), "btn_xam") << "the other buttons follow the new balance";
}

}  // namespace
}  // namespace tumble::test
