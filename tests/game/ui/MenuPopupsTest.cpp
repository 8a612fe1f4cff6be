// The menu's popups as a player meets them, in the real menu scene with its showcase running at
// four times normal speed: left alone the menu shows one popup at a time, a popup that comes while
// a shop or the level list is open waits for it, and the daily reward waits too.
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SystemInfo.h"
#include "game/data/GameFlowData.h"
#include "game/ui/DailyRecord.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/MenuShopUI.h"
#include "game/ui/ModalGate.h"
#include "tests/TestClock.h"

namespace tumble::test {
namespace {

struct MenuPopupsTest : ::testing::Test {
  MenuWorld world;

  /// The dialogs the player sees: every shown panel of the menu's layer of panels and of its
  /// canvas that lays a dim layer over what is under it.
  std::vector<std::string> shownDialogs() {
    std::vector<std::string> out;
    for (const char* layer : {"Menu UI Root/Panels", "Menu Canvas"})
      if (SceneObject* l = world.engine.scenes().active().find(layer))
        for (auto& panel : l->children())
          if (panel->activeInHierarchy() && panel->find("Dim")) out.push_back(panel->name());
    return out;
  }
  DailyRewardUI& daily() { return *world.engine.scenes().findObjectOfType<DailyRewardUI>(true); }
  /// Runs `seconds` of frames; returns the most dialogs shown at once after any of them.
  size_t run(double seconds) {
    size_t most = 0;
    for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) {
      world.engine.runFrames(1);
      most = std::max(most, shownDialogs().size());
      EXPECT_EQ(ModalGate::current().openModalCount(), shownDialogs().size()) << "the gate knows every dialog";
    }
    return most;
  }
};

TEST_F(MenuPopupsTest, LeftAloneForThreeMinutesTheMenuShowsOnePopupAtATime) {
  world.openMenu();
  EXPECT_EQ(shownDialogs(), std::vector<std::string>{"LoginRewardPanel"}) << "a first start offers the daily reward";
  daily().HideDailyPanel();
  EXPECT_EQ(run(180), 1u);
  ASSERT_EQ(shownDialogs().size(), 1u) << "a popup came and waits for the player";

  // Each popup closed brings the next after a while, never two at once.
  for (int i = 0; i < 4; ++i) {
    for (const std::string& name : shownDialogs())
      world.engine.scenes().active().find("Menu UI Root/Panels/" + name)->setActive(false);
    EXPECT_EQ(run(50), 1u);
  }
}

TEST_F(MenuPopupsTest, APopupThatComesWhileTheShopIsOpenWaitsForTheShopToClose) {
  MenuUIController& menu = world.openMenu();
  daily().HideDailyPanel();
  MenuShopUI& shop = *world.engine.scenes().findObjectOfType<MenuShopUI>(true);
  shop.ShowShopChar();
  EXPECT_EQ(run(120), 0u) << "no popup over the shop";
  shop.hide();
  EXPECT_TRUE(menu.menuPanel->activeSelf());
  EXPECT_EQ(run(1), 0u) << "the shop's time does not count towards the next popup";
  EXPECT_EQ(run(30), 1u);
}

TEST_F(MenuPopupsTest, TheDailyRewardWaitsForTheLevelListTheMenuOpensOnAfterARun) {
  world.openMenu();
  daily().HideDailyPanel();
  GameFlowData::instance()->loadLevelsList = true;
  Prefs::shared().deleteKey("DailyReward");  // a new day since the run began
  world.engine.scenes().load(kMenuScene);
  world.engine.runFrames(2);
  MenuUIController& back = *world.engine.scenes().findObjectOfType<MenuUIController>(true);
  ASSERT_TRUE(back.levelPanel->activeSelf());
  EXPECT_EQ(run(5), 0u) << "nothing over the level list";
  back.HideLevels();
  world.engine.runFrames(1);
  EXPECT_EQ(shownDialogs(), std::vector<std::string>{"LoginRewardPanel"}) << "back on the main menu, the offer comes";
}

// The event popups are built shown and hide as they start, to listen: no frame after a scene load
// counts them, or anything, as open.
TEST_F(MenuPopupsTest, NoModalIsOpenAfterAnyFrameOfAMenuOrARunJustLoaded) {
  Prefs::shared().setString("DailyReward", DailyRecord{SystemInfo::shared().today(), 0}.text());
  for (const char* scene : {kMenuScene, kGameplayScene}) {
    SCOPED_TRACE(scene);
    world.engine.scenes().load(scene);
    for (int frame = 0; frame < 5; ++frame) {
      world.engine.runFrames(1);
      EXPECT_EQ(ModalGate::current().openModalCount(), 0u) << "after frame " << frame;
    }
  }
}

}  // namespace
}  // namespace tumble::test
