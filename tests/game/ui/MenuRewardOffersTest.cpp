// The video offers as the menu scene places them: each random-item button opens the one offer
// panel for its own kind, and the level list's unlock offer covers the real level grid.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/GOAD.h"
#include "game/host/GetReward.h"
#include "game/host/UnlockBtnPanel.h"
#include "game/ui/LevelItemUI.h"

namespace tumble::test {
namespace {

// The path is relative to the menu controller's object. The result is dereferenced, so the object
// must exist, and the failure message names the path that did not match.
SceneObject& find(MenuUIController& menu, const std::string& path) {
  SceneObject* o = menu.object().find(path);
  EXPECT_TRUE(o) << path;
  return *o;
}

// Raises the click event directly, without pointer input or a frame. The object must carry a
// Button.
void tap(SceneObject& o) { o.getComponent<Button>()->onClick.raise(); }

// Which item is won is random, so the test adds up the stored flags and expects exactly one in the
// kind asked for. The sum for the other kind shows that the shared dialog did not mix them up.
TEST(MenuRewardOffersTest, EachRandomOfferButtonAsksForItsOwnKind) {
  MenuWorld w;
  MenuUIController& menu = w.openMenu();
  EXPECT_TRUE(GOAD::inScene("test")) << "the menu has its advertising controller";
  SceneObject& dialog = find(menu, "Panels/RandomRewardPanel");
  EXPECT_FALSE(dialog.activeSelf());

  tap(find(menu, "MenuPanel/FreeVehicle"));
  ASSERT_TRUE(dialog.activeSelf());
  EXPECT_EQ(find(menu, "Panels/RandomRewardPanel/Card/Message").getComponent<Label>()->text(),
            selectedLangpack().text("freevehicleask"));
  tap(find(menu, "Panels/RandomRewardPanel/Card/Watch"));  // test mode: the video counts at once
  EXPECT_FALSE(dialog.activeSelf());
  int vehicles = 0, dolls = 0;
  for (int id = 0; id <= 6; ++id) vehicles += Prefs::shared().getInt("VEHICLE" + std::to_string(id), 0);
  // Starts at 1 because doll 0 is owned from the start and says nothing about a prize.
  for (int id = 1; id <= 7; ++id) dolls += Prefs::shared().getInt("DOLL" + std::to_string(id), 0);
  EXPECT_EQ(vehicles, 1);
  EXPECT_EQ(dolls, 0);

  tap(find(menu, "MenuPanel/FreeDoll"));
  tap(find(menu, "Panels/RandomRewardPanel/Card/Watch"));
  // Counted again from zero, as the loop adds up all the flags and not just the new one.
  dolls = 0;
  for (int id = 1; id <= 7; ++id) dolls += Prefs::shared().getInt("DOLL" + std::to_string(id), 0);
  EXPECT_EQ(dolls, 1);
}

// The second entry is the one to watch, since the first is unlocked without the offer.
TEST(MenuRewardOffersTest, TheUnlockOfferUncoversTheLevelListAndItsLevelsStart) {
  MenuWorld w;
  MenuUIController& menu = w.openMenu();
  menu.ShowLevels();
  w.engine.runFrames(1);
  ASSERT_GT(menu.lstLevelItem.size(), 2u);
  LevelItemUI& second = *menu.lstLevelItem[1];
  ASSERT_TRUE(second.locker->activeSelf());
  SceneObject& offer = find(menu, "LevelPanel/Box/UnlockAllLevels");
  tap(offer);
  w.engine.runFrames(2);
  EXPECT_FALSE(second.locker->activeSelf());
  EXPECT_TRUE(menu.lstLevelItem[0]->locker && !menu.lstLevelItem[0]->locker->activeSelf()) << "the first is owned";
  // Hiding the lock is not enough: the ownership check must also accept the level, or the list and
  // the stored data would disagree.
  EXPECT_TRUE(menu.playerPersistentData->hasShopItem(second.itemString, second.id));
  EXPECT_FALSE(offer.activeSelf());
}

}  // namespace
}  // namespace tumble::test
