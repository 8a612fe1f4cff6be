// The level list: which levels it shows and how, buying with coins, the video offer when the coins
// fall short, starting a level, and the list a return from a run opens.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/LevelEntry.h"
#include "game/data/PlayerPersistentData.h"
#include "game/levels/LevelTemplates.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/LevelPicture.h"
#include "game/ui/MyScript.h"
#include "game/ui/ShopEntry.h"
#include "MenuWorld.h"

namespace tumble::test {
namespace {

/// Levels the tests add to the catalogue's list; they are built from level 1's template.
LevelEntry extraLevel(int id, int price) {
  LevelEntry level;
  level.levelID = id;
  level.price = price;
  level.levelName = "Extra " + std::to_string(id);
  level.levelZhName = "加" + std::to_string(id);
  level.templateName = "level1";
  return level;
}

// Finds the entry by its level's id, or gives null when that level is not listed. The entry
// belongs to the open scene, so the pointer is no use after the menu is loaded again.
LevelItemUI* entryOf(MenuUIController& menu, int levelID) {
  for (auto& e : menu.lstLevelItem)
    if (e && e->id == levelID) return e.get();
  return nullptr;
}

// The popup is told from the other MyScript objects by its mode, and inactive ones are searched
// because it is closed until an offer opens it. A reference cannot be null, so a missing popup
// ends the test program instead of returning.
MyScript& tipPopup(MenuWorld& world) {
  for (MyScript* s : world.engine.scenes().findObjectsOfType<MyScript>(true))
    if (s->mode == 1) return *s;
  ADD_FAILURE() << "the menu has a tip popup";
  std::abort();
}

TEST(LevelList, ALevelWhoseFileFailedToLoadIsNotOffered) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  LevelEntry broken = extraLevel(41, 0);
  broken.templateName = "noSuchLevelFile";
  // The list takes a pointer to this local, not a copy. It has to be in before ShowLevels(), which
  // builds the entries on its first call in a scene and keeps them afterwards.
  menu.gameFlowData->levelList.push_back(&broken);
  menu.ShowLevels();
  EXPECT_EQ(entryOf(menu, 41), nullptr);
  EXPECT_EQ(menu.lstLevelItem.size(), 12u) << "the others are all there";
}

TEST(LevelList, EveryLevelInTheCatalogueOrderWithItsNameInTheChosenLanguageAndNoNegativePrice) {
  for (const char* lang : {"en", "zh"}) {
    MenuWorld world;
    PlayerPersistentData::lang(lang);  // stored before the start: its pack names the levels
    // The system language is English in both passes, so the Chinese names of the second can come
    // only from the stored choice.
    SystemInfo::shared().overrideLanguage("en");
    MenuUIController& menu = world.openMenu();
    // A negative price keeps a level out of the list; a price of 0 does not.
    LevelEntry hidden = extraLevel(40, -1);
    menu.gameFlowData->levelList.push_back(&hidden);
    menu.ShowLevels();
    EXPECT_FALSE(menu.menuPanel->activeSelf());
    EXPECT_TRUE(menu.levelPanel->activeSelf());
    std::vector<int> shown, expected;
    for (auto& e : menu.lstLevelItem) shown.push_back(e->id);
    for (const LevelEntry* l : menu.gameFlowData->levelList)
      if (l->price >= 0) expected.push_back(l->levelID);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.size(), 12u) << "the hidden level is never listed";
    EXPECT_EQ(menu.levelGrid->transform().childCount(), 12u);

    LevelItemUI& hill = *entryOf(menu, 1);
    EXPECT_EQ(hill.labelName->text(), std::string(lang) == "zh" ? "陡坡" : "Hill Drop");
    EXPECT_EQ(hill.labelPrice->text(), "500");
    EXPECT_EQ(hill.itemString, "LEVEL1");
    EXPECT_TRUE(hill.locked());
    EXPECT_FALSE(entryOf(menu, 0)->locked()) << "level 0 is owned from the start";
    EXPECT_EQ(hill.locker.get(), hill.object().child(1)) << "the lock is the entry's second child";

    // Shown once per scene: a second showing keeps the entries.
    LevelItemUI* first = menu.lstLevelItem.front().get();
    menu.HideLevels();
    EXPECT_TRUE(menu.menuPanel->activeSelf());
    menu.ShowLevels();
    EXPECT_EQ(menu.lstLevelItem.front().get(), first);
    EXPECT_EQ(menu.levelGrid->transform().childCount(), 12u);
  }
}

TEST(LevelList, ExactlyEnoughCoinsShowTheGreenPriceAndOneTapBuysTheLevelWithoutStartingIt) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  menu.ShowLevels();
  LevelItemUI& hill = *entryOf(menu, 1);
  // Coin with a number sets the balance and Coin() reads it. 500 equals the level's price, the
  // lowest balance that shows it as affordable; 499 is one short.
  PlayerPersistentData::instance()->Coin(500);
  EXPECT_EQ(hill.sprPrice->spriteName(), ShopEntry::kAffordable);
  PlayerPersistentData::instance()->Coin(499);
  EXPECT_EQ(hill.sprPrice->spriteName(), ShopEntry::kUnaffordable) << "the price follows the balance";
  PlayerPersistentData::instance()->Coin(500);
  hill.clickItem();
  EXPECT_FALSE(hill.locked());
  EXPECT_EQ(PlayerPersistentData::Coin(), 0);
  // The first two are owned from the start; the purchase appends the entry's itemString.
  EXPECT_EQ(PlayerPersistentData::listShopItemOwned(), (std::vector<std::string>{"LEVEL0", "DOLL0", "LEVEL1"}));
  EXPECT_EQ(menu.mString, "LEVEL1");
  EXPECT_EQ(menu.mPrice, 500);
  // A scene load takes effect in later frames, so the check on the active scene means something
  // only after a few have run.
  world.engine.runFrames(3);
  EXPECT_EQ(world.engine.scenes().active().name(), kMenuScene) << "buying does not start the level";
  EXPECT_FALSE(tipPopup(world).object().activeSelf());
}

TEST(LevelList, AFreeLevelNotYetOwnedIsBoughtByOneTapAndStartedByTheSecond) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  LevelEntry free = extraLevel(30, 0);
  menu.gameFlowData->levelList.push_back(&free);
  PlayerPersistentData::instance()->Coin(0);
  menu.ShowLevels();
  LevelItemUI& entry = *entryOf(menu, 30);
  // Free is not the same as owned: at price 0 the level still starts locked, and the first tap
  // buys it for nothing.
  EXPECT_TRUE(entry.locked());
  entry.clickItem();
  EXPECT_FALSE(entry.locked());
  EXPECT_EQ(PlayerPersistentData::Coin(), 0);
  world.engine.runFrames(2);
  EXPECT_EQ(world.engine.scenes().active().name(), kMenuScene);

  entry.clickItem();
  EXPECT_EQ(menu.gameFlowData->levelTemplate, &free);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  world.engine.runFrames(60);  // the load prepares the shop's pictures on the way
  EXPECT_EQ(world.engine.scenes().active().name(), kGameplayScene);
}

TEST(LevelList, TooFewCoinsOfferAVideoThatGrantsTenThousandCoinsUnlocksByItsOwnFlagAndStartsTheLevel) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  menu.ShowLevels();
  LevelItemUI& canyon = *entryOf(menu, 3);
  PlayerPersistentData::instance()->Coin(1499);
  canyon.clickItem();
  EXPECT_TRUE(canyon.locked()) << "nothing is bought";
  EXPECT_EQ(PlayerPersistentData::Coin(), 1499);
  MyScript& tip = tipPopup(world);
  ASSERT_TRUE(tip.object().activeSelf()) << "the offer opens";
  // Compared through the pack's key, so the wording may change freely; the next check rules out
  // that both are empty.
  EXPECT_EQ(tip.text->text(), selectedLangpack().text(LevelItemUI::kVideoOfferKey));
  EXPECT_FALSE(tip.text->text().empty());

  // Declining changes nothing; confirming plays the video (at once outside a store build).
  tip.btn->onClick.raise();
  // The coins are added to the 1499 and the level's price is not taken from them: the video pays
  // for the unlock, which is kept as its own flag.
  EXPECT_EQ(PlayerPersistentData::Coin(), 1499 + LevelItemUI::kVideoCoins);
  EXPECT_TRUE(PlayerPersistentData::levelVideoUnlocked("LEVEL3"));
  EXPECT_EQ(PlayerPersistentData::listShopItemOwned(), (std::vector<std::string>{"LEVEL0", "DOLL0"}))
      << "a video unlock is not in the owned list";
  EXPECT_EQ(menu.gameFlowData->levelTemplate->levelID, 3);
  world.engine.runFrames(60);  // the load prepares the shop's pictures on the way
  EXPECT_EQ(world.engine.scenes().active().name(), kGameplayScene);
}

TEST(LevelList, AnUnlockMadeElsewhereShowsOnTheNextCheck) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  menu.CheckUnlockLevels();  // nothing built yet: nothing to do
  menu.ShowLevels();
  LevelItemUI& stairs = *entryOf(menu, 2);
  // Writing the flag tells no entry about it, so the lock stays until CheckUnlockLevels() looks
  // again.
  PlayerPersistentData::setLevelVideoUnlocked("LEVEL2");
  EXPECT_TRUE(stairs.locked());
  menu.CheckUnlockLevels();
  EXPECT_FALSE(stairs.locked());
}

TEST(LevelList, PicturesAreDrawnFromEachLevelOnceAndATallPictureIsShownAtHalfScale) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  SpriteLibrary& sprites = world.engine.service<Renderer>().sprites();
  ShapeDef tall;
  tall.width = 100;
  tall.height = 90;
  // Defined before the list is built, under the name the entry for level 2 looks up, so this
  // picture is used for it. At 90 units high it is under the limit of 120 and keeps scale 1.
  sprites.define("level2", tall);
  const Color menuSky = Camera::main()->background;
  menu.ShowLevels();
  EXPECT_EQ(Camera::main()->background, menuSky) << "making a picture leaves the menu's sky alone";
  LevelItemUI& hill = *entryOf(menu, 1);
  EXPECT_EQ(hill.sprItem->spriteName(), "level1");
  ASSERT_EQ(hill.sprItem->size.y, kLevelPictureHeight) << "sized to its picture";
  EXPECT_EQ(kLevelPictureHeight, 240);
  // The drawn picture is 240 high, over the limit of 120, so it is halved and shows 120 high.
  EXPECT_FLOAT_EQ(hill.sprItem->transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(hill.sprItem->transform().localScale().y, 0.5f);
  LevelItemUI& stairs = *entryOf(menu, 2);
  EXPECT_EQ(stairs.sprItem->size, (Vec2{100, 90})) << "a picture of that name in content wins";
  EXPECT_FLOAT_EQ(stairs.sprItem->transform().localScale().x, 1.0f) << "120 units or less: unscaled";
  EXPECT_EQ(LevelItemUI::pictureName(999), "startlevel");

  // The picture shows the level: its sky at the top, its ground (the colour its theme gives it)
  // low down.
  auto picture = sprites.get("level1");
  auto level = world.engine.resources().get<const LevelDefinition>("level1");
  ASSERT_TRUE(level);
  const Image& page = picture->page().pixels();
  // Pixel rows count down from the top, so a small offset lands in the sky and the height less 4
  // lands near the bottom edge.
  Color top = page.colorAt(picture->rect().x + 5, picture->rect().y + 2);
  EXPECT_GT(top.b, 0.5f) << "sky";
  int ground = 0;
  const Color want = level->theme.ground;
  // Samples every fourth column of one row. A picture 320 wide would give 80 samples, and more
  // than 80 / 3 = 26 of them would have to match the ground colour, each channel within 0.05.
  for (int x = 0; x < picture->rect().w; x += 4) {
    Color c = page.colorAt(picture->rect().x + x, picture->rect().y + picture->rect().h - 4);
    if (std::fabs(c.r - want.r) < 0.05f && std::fabs(c.g - want.g) < 0.05f && std::fabs(c.b - want.b) < 0.05f) ++ground;
  }
  EXPECT_GT(ground, picture->rect().w / 4 / 3) << "the course's ground fills the bottom";

  // Made once: the next scene's list shows the same picture.
  world.engine.scenes().load(kMenuScene);
  world.engine.runFrames(2);
  MenuUIController& again = *world.engine.scenes().findObjectOfType<MenuUIController>(true);
  again.ShowLevels();
  // Getting the same sprite object, not just an equal one, shows that the second scene did not
  // make it again.
  EXPECT_EQ(entryOf(again, 1)->sprItem->sprite(), picture);
}

TEST(LevelList, ReturningFromARunForTheListOpensItAtOnceWithTheNewScenesEntries) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  menu.ShowLevels();
  // These references turn empty when their objects are destroyed, so they can be tested after the
  // load, when the plain references to the old scene must not be used.
  Ref<LevelItemUI> old(menu.lstLevelItem.front().get());
  Ref<MenuUIController> oldMenu(&menu);
  // GameFlowData outlives the scene change, so the flag set here reaches the next menu, whose
  // first frame is enough to open the list.
  GameFlowData::instance()->loadLevelsList = true;
  world.engine.scenes().load(kMenuScene);
  world.engine.runFrames(1);
  MenuUIController& back = *world.engine.scenes().findObjectOfType<MenuUIController>(true);
  EXPECT_FALSE(oldMenu) << "a new scene, a new controller";
  EXPECT_TRUE(back.levelPanel->activeSelf());
  EXPECT_FALSE(back.menuPanel->activeSelf());
  EXPECT_FALSE(old) << "the old scene's entries are gone";
  ASSERT_EQ(back.lstLevelItem.size(), 12u);
  EXPECT_EQ(back.lstLevelItem.front()->menuUI.get(), &back);

  // With the flag off the same load opens on the menu panel, so it was the flag that opened the
  // list above and not the earlier visit.
  GameFlowData::instance()->loadLevelsList = false;
  world.engine.scenes().load(kMenuScene);
  world.engine.runFrames(1);
  MenuUIController& toMenu = *world.engine.scenes().findObjectOfType<MenuUIController>(true);
  EXPECT_TRUE(toMenu.menuPanel->activeSelf());
  EXPECT_FALSE(toMenu.levelPanel->activeSelf());
}

}  // namespace
}  // namespace tumble::test
