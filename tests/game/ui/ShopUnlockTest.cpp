/*
 * Runs the real gameplay scene's shop and checks the ways an item becomes available: bought with
 * coins, unlocked through a video offer, or cleared of its lock by the unlock panel. A test opens
 * a list through the shop or a prop placer, triggers an entry's or a button's handler, then reads
 * the outcome from the stored prefs, the coin balance and the lock objects in the grid. The shop,
 * the coin counter and the managers are reached through shared instances, so what one tap leaves
 * behind, such as the last tapped index, steers the next step. Handlers are raised directly, and
 * frames are run wherever the result needs time to appear.
 */
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITweens.h"
#include "game/data/LanguagePack.h"
#include "game/ui/CoinNoPanel.h"
#include "game/ui/EventManager.h"
#include "game/ui/ItemChangeNameManager.h"
#include "game/ui/MainGameManager.h"
#include "game/ui/ShopCoinPanel.h"
#include "game/vehicles/Vehicle.h"

namespace tumble::test {
namespace {

struct ShopUnlockTest : ::testing::Test {
  // Googletest builds a new fixture for each test, so each one loads the scene again and starts at
  // the pre-game state.
  ShopWorld w;
  SceneObject& canvasChild(const char* name) { return *w.engine.scenes().active().find(std::string("Canvas/") + name); }
  /// Shows every entry's lock, so a test sees exactly which one a step hides or shows.
  void lockAll(bool shown) {
    // An entry's lock is its second child, which is why child(1) is used throughout.
    for (auto& e : w.grid().children()) e->child(1)->setActive(shown);
  }
  // Returns positions in the grid, not item ids; the two can differ by one, as the tables further
  // down show.
  std::vector<size_t> lockedIndexes() {
    std::vector<size_t> out;
    for (size_t i = 0; i < w.entries(); ++i)
      if (w.grid().child(i)->child(1)->activeSelf()) out.push_back(i);
    return out;
  }
};

TEST_F(ShopUnlockTest, TooFewCoinsOfferAVideoThatUnlocksTheItemThroughItsFlagAndClosesTheShop) {
  // The balance must stay below the cannon's price, otherwise the tap would buy it and no offer
  // would appear.
  w.coins(100);
  w.shop().selectVehicles();
  ShopItemUI& cannon = w.item(3);
  cannon.clickItem();
  EXPECT_EQ(w.data().Coin(), 100) << "nothing is bought";
  EXPECT_TRUE(cannon.locked());
  EXPECT_EQ(MainGameManager::Instance().IndexID, 3);
  SceneObject& tip = canvasChild("TipPopup");
  ASSERT_TRUE(tip.activeSelf()) << "the tip popup heard the offer";
  EXPECT_EQ(tip.getComponentInChildren<Label>()->text(), selectedLangpack().text("videounlockvehicle"));

  // The popup's confirm button runs the offer (in test mode the video counts as watched at once).
  SceneObject* watch = tip.find("Box/Watch");
  ASSERT_TRUE(watch);
  watch->getComponent<Button>()->onClick.raise();
  EXPECT_EQ(w.prefs().getInt("VEHICLE3"), 1);
  EXPECT_TRUE(w.dialogOpen()) << "the panel closes a tenth of a second later";
  // At 60 frames a second, eight frames are about 0.13 s, just past the tenth of a second the
  // panel waits.
  w.frames(8);
  EXPECT_FALSE(w.dialogOpen());
  // The list is opened again because the ownership flag is checked here through a newly built
  // entry.
  w.shop().selectVehicles();
  EXPECT_FALSE(w.item(3).locked()) << "owned the next time the list is built";
  EXPECT_EQ(w.data().Coin(), 100);
}

TEST_F(ShopUnlockTest, ADollUnlockedByVideoIsOwnedThroughItsFlagOnly) {
  w.shop().selectDolls();
  ShopItemUI& robot = w.item(3);
  EXPECT_EQ(robot.LockMeassge(), selectedLangpack().text("videounlockdoll"));
  robot.LockCilck();
  EXPECT_EQ(w.prefs().getInt("DOLL3"), 1);
  // The default equals the expected text, so this holds whether the key is absent or still has its
  // starting value. It fails if the unlock adds DOLL3 to the owned list, which leaves the flag as
  // the only source of the ownership checked next.
  EXPECT_EQ(w.prefs().getString("ShopItemOwned", "LEVEL0-DOLL0"), "LEVEL0-DOLL0");
  EXPECT_TRUE(w.data().hasShopItem("DOLL3", 3));
}

TEST_F(ShopUnlockTest, TheVideoOfferNamesItsCategoryAndKitsGetNone) {
  struct Case {
    void (IngameShopUI::*open)();
    int id;
    const char* word;
    const char* flag;
  };
  // The kit row has a null flag, so the loop skips the flag check for it, and KIT1 is checked once
  // after the loop instead.
  for (Case c : {Case{&IngameShopUI::selectDolls, 1, "videounlockdoll", "DOLL1"},
                 Case{&IngameShopUI::selectVehicles, 1, "videounlockvehicle", "VEHICLE1"},
                 Case{&IngameShopUI::selectKits, 1, "", nullptr}}) {
    (w.shop().*c.open)();
    ShopItemUI& e = w.item(c.id);
    EXPECT_EQ(e.LockMeassge(), *c.word ? selectedLangpack().text(c.word) : "") << e.itemString;
    e.LockCilck();
    if (c.flag) {
      EXPECT_EQ(w.prefs().getInt(c.flag), 1) << e.itemString;
    }
    w.shop().hide();
    w.frames();
  }
  EXPECT_EQ(w.prefs().getInt("KIT1"), 0) << "kits have no video unlock";
  // Props are not opened from the shop: the controller switches to props first, then a placer in
  // the level opens the list.
  w.gc().selectProps();
  w.placer().Choose();
  EXPECT_EQ(w.item(2).LockMeassge(), selectedLangpack().text("videounlockprop"));
  w.item(2).LockCilck();
  EXPECT_EQ(w.prefs().getInt("PROP2"), 1);
}

TEST_F(ShopUnlockTest, TheCoinCheckReShowsTheLockOfTheEntryLastTappedForEachCategory) {
  struct Case {
    E_ChangeName name;
    void (IngameShopUI::*open)();
    int indexID;
    std::vector<size_t> shown;
  };
  // The lock is chosen from changeName and IndexID, not from the list on display, so the last
  // three rows can all use the vehicle list. Dolls use the index as it is (3 shows child 3), the
  // other named categories add one (vehicle 3 shows child 4), and the value 7 shows no lock.
  const Case cases[] = {
      {E_ChangeName::selectDolls, &IngameShopUI::selectDolls, 3, {3}},
      {E_ChangeName::selectVehicles, &IngameShopUI::selectVehicles, 3, {4}},
      {E_ChangeName::selectKits, &IngameShopUI::selectKits, 1, {2}},
      {E_ChangeName::selectProps, &IngameShopUI::selectVehicles, 0, {1}},
      {E_ChangeName::nextPose, &IngameShopUI::selectVehicles, 5, {6}},
      {static_cast<E_ChangeName>(7), &IngameShopUI::selectVehicles, 2, {}},
  };
  for (const Case& c : cases) {
    (w.shop().*c.open)();
    // Set after the list is opened, so that nothing the opening or an earlier case left in these
    // shared fields decides the result.
    ItemChangeNameManager::Instance()->changeName = c.name;
    MainGameManager::Instance().IndexID = c.indexID;
    lockAll(false);
    // One coin below the price of 100; the second half of the case uses exactly 100, so the two
    // calls pin both sides of the limit.
    w.coins(99);
    EXPECT_FALSE(ShopCoinUI::instance()->CheckEnoughCoin(100));
    EXPECT_EQ(lockedIndexes(), c.shown) << "changeName " << static_cast<int>(c.name);
    // Hides the lock that the failed check has just shown, or it would be counted against the
    // passing check.
    lockAll(false);
    w.coins(100);
    EXPECT_TRUE(ShopCoinUI::instance()->CheckEnoughCoin(100)) << "an equal balance passes";
    EXPECT_TRUE(lockedIndexes().empty()) << "and shows nothing";
    w.shop().hide();
    w.frames();
  }
}

TEST_F(ShopUnlockTest, TheUnlockPanelClearsTheLocksOfItemsPaidForInThisSceneByItsCategory) {
  struct Case {
    void (IngameShopUI::*open)();
    const char* paid;
    size_t child;
    const char* flag;
  };
  // Each flag is the paid key's prefix with an s added, and the child is again the item number
  // plus one except for dolls: Role2 clears child 2, Car2 clears child 3.
  const Case cases[] = {{&IngameShopUI::selectDolls, "Role2", 2, "Roles"},
                        {&IngameShopUI::selectVehicles, "Car2", 3, "Cars"},
                        {&IngameShopUI::selectKits, "Item1", 2, "Items"}};
  ShopCoinPanel* panel = ShopCoinPanel::onCanvas();
  ASSERT_TRUE(panel) << "the panel is the sixth child of the canvas";
  for (const Case& c : cases) {
    (w.shop().*c.open)();
    lockAll(true);
    panel->UnlockItem();  // nothing paid yet: nothing to clear, no flag
    EXPECT_EQ(lockedIndexes().size(), w.entries()) << c.paid;
    EXPECT_EQ(w.prefs().getInt(c.flag), 0) << c.paid;
    w.prefs().setInt(c.paid, 1);
    // The panel is shown first so that finding it inactive afterwards proves that UnlockItem hid
    // it.
    panel->object().setActive(true);
    panel->UnlockItem();
    std::vector<size_t> expected;
    for (size_t i = 0; i < w.entries(); ++i)
      if (i != c.child) expected.push_back(i);
    EXPECT_EQ(lockedIndexes(), expected) << c.paid;
    EXPECT_EQ(w.prefs().getInt(c.flag), 1) << c.paid;
    EXPECT_FALSE(panel->object().activeSelf()) << "the panel hides itself";
    w.shop().hide();
    w.frames();
  }
  w.gc().selectProps();
  w.placer().Choose();
  EXPECT_EQ(panel->item, E_Item::SelectProps) << "the panel follows the list shown";
  lockAll(true);
  // The same rules hold for props: item 9 sits at child 10, and adding an s to the prefix gives
  // the flag its double s.
  w.prefs().setInt("SelectProps9", 1);
  panel->UnlockItem();
  EXPECT_FALSE(w.grid().child(10)->child(1)->activeSelf());
  EXPECT_EQ(w.prefs().getInt("SelectPropss"), 1);
}

TEST_F(ShopUnlockTest, TheCoinButtonBuysTheItemAndRecordsItForTheUnlockPanel) {
  w.coins(50000);
  w.shop().selectVehicles();
  ShopItemUI& sport = w.item(2);
  sport.clickItemBtn();
  EXPECT_EQ(w.data().Coin(), 50000 - sport.price);
  EXPECT_FALSE(sport.locked());
  EXPECT_EQ(w.prefs().getInt("Car2"), 1);
  EXPECT_TRUE(w.data().hasShopItem("VEHICLE2", 2)) << "paid for, so owned in both shops";
  EXPECT_EQ(MainGameManager::Instance().IndexID, 2);

  // With too few coins, an item paid for whose category video was watched goes into the run.
  w.coins(0);
  // Both keys are set: Car5 marks the item as paid for, and Cars marks the category. The balance
  // of zero rules out a purchase.
  w.prefs().setInt("Car5", 1);
  w.prefs().setInt("Cars", 1);
  w.item(5).clickItemBtn();
  w.frames();
  ASSERT_TRUE(w.gc().currentVehicle);
  EXPECT_EQ(w.gc().currentVehicle->id, 5);
  EXPECT_EQ(w.data().Coin(), 0);
}

TEST_F(ShopUnlockTest, TheNotEnoughCoinsPopupAdds50000WithoutABounceAndTheCounterShowsItNextFrame) {
  ShopCoinUI& counter = *ShopCoinUI::instance();
  w.coins(100);
  w.frames(60);  // any bounce from the start is over
  ASSERT_FLOAT_EQ(counter.bouncePosition->tweenFactor(), 1.0f);
  SceneObject& popup = canvasChild("CoinNoPanel");
  popup.setActive(true);
  w.frames();
  popup.find("Box/Yes")->getComponent<Button>()->onClick.raise();
  // 100 + 50000 = 50100 is in the prefs at once, while the label is read only after another frame.
  EXPECT_EQ(w.prefs().getInt("Coin"), 50100);
  EXPECT_FALSE(popup.activeSelf());
  w.frames();
  EXPECT_EQ(counter.lbCoin->text(), "50100");
  EXPECT_FLOAT_EQ(counter.bouncePosition->tweenFactor(), 1.0f) << "a direct grant does not bounce";

  // Unlike the direct grant, this setter updates the label without a frame passing and restarts
  // the tween, so its factor drops below 1.
  w.data().Coin(50200);
  EXPECT_EQ(counter.lbCoin->text(), "50200");
  EXPECT_LT(counter.bouncePosition->tweenFactor(), 1.0f) << "a change through Coin bounces";
}

// A new player sees the coins they have: the counter, the purchase check and every purchase read the
// same balance, stored once on the first launch without counting as coins earned.
TEST_F(ShopUnlockTest, AFirstLaunchStartsWith20000CoinsThatTheCounterShowsAndAPurchaseSpends) {
  // The default of -1 tells a stored balance from a missing key.
  EXPECT_EQ(w.prefs().getInt("Coin", -1), 20000) << "the starting balance is stored when the player data starts";
  EXPECT_FALSE(w.prefs().hasKey("Achievement_coins_10000")) << "the starting balance is no coins earned";
  w.frames();
  EXPECT_EQ(ShopCoinUI::instance()->lbCoin->text(), "20000");
  EXPECT_TRUE(checkEnoughCoin(20000));

  w.shop().selectVehicles();
  w.item(10).clickItem();  // the firework missile, 15000
  EXPECT_EQ(w.data().Coin(), 5000);
  EXPECT_TRUE(w.data().hasShopItem("VEHICLE10", 10));
  w.frames();
  EXPECT_EQ(ShopCoinUI::instance()->lbCoin->text(), "5000");

  // A second component starts while the first is alive; 5000 would turn back into 20000 if it
  // stored the starting balance again.
  SceneObject::create("Later PlayerData").addComponent<PlayerPersistentData>();
  EXPECT_EQ(w.data().Coin(), 5000) << "a later copy stores nothing";
}

// The pay-coins button of the video unlock panel pays for the entry the player tapped, not for the
// entry the list happened to create last (the firework missile, 15000 coins).
TEST_F(ShopUnlockTest, ThePanelsPayCoinsButtonBuysTheEntryThePlayerTapped) {
  w.coins(300);
  w.shop().selectVehicles();
  ShopItemUI& bicycle = w.item(0);
  bicycle.clickItem();  // 500: too few coins, the video offer shows
  EXPECT_TRUE(bicycle.locked());
  canvasChild("TipPopup").setActive(false);
  // Enough for either entry, so the balance shows which one was charged: 20000 - 500 = 19500 for
  // the bicycle, but 5000 for the missile.
  w.coins(20000);

  SceneObject& panel = canvasChild("ShopCoinPanel");
  panel.setActive(true);
  w.frames();
  panel.find("Box/Coins")->getComponent<Button>()->onClick.raise();
  EXPECT_EQ(w.data().Coin(), 19500);
  EXPECT_TRUE(w.data().hasShopItem("VEHICLE0", 0));
  EXPECT_FALSE(w.data().hasShopItem("VEHICLE10", 10));
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ShopUnlockTest, ThePanelsPayCoinsButtonPaysForNothingBeforeAnEntryWasTapped) {
  // Opening the list creates its entries but taps none, so the button must not fall back on one of
  // them.
  w.shop().selectVehicles();
  SceneObject& panel = canvasChild("ShopCoinPanel");
  panel.setActive(true);
  w.frames();
  panel.find("Box/Coins")->getComponent<Button>()->onClick.raise();
  EXPECT_EQ(w.data().Coin(), 20000);
  EXPECT_EQ(w.data().listShopItemOwned(), (std::vector<std::string>{"LEVEL0", "DOLL0"}));
}

}  // namespace
}  // namespace tumble::test
