// The main menu: what it opens on, the free spots other screens fill, and the sound and slow-motion
// switches with the menu music.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "game/data/PlayerPersistentData.h"
#include "game/vehicles/Vehicle.h"
#include "MenuWorld.h"

namespace tumble::test {
namespace {

// Walks up the parents by identity until there are none left. The walk begins at the transform
// itself, so an object counts as being under itself.
bool under(const Transform& t, const SceneObject& ancestor) {
  for (const Transform* p = &t; p; p = p->parent())
    if (&p->object() == &ancestor) return true;
  return false;
}

TEST(MenuUIController, TheMenuOpensOnItsMainMenuWithAFreeSpotForEveryButtonOfOtherScreens) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  // The panels are dereferenced below, so the test stops here if either is missing.
  ASSERT_TRUE(menu.menuPanel && menu.levelPanel);
  EXPECT_TRUE(menu.menuPanel->activeInHierarchy());
  EXPECT_FALSE(menu.levelPanel->activeInHierarchy());
  // Slots inside the main menu panel disappear together with it when the level list opens, unlike
  // the panel layer checked further down.
  for (MenuSlot slot : {MenuSlot::DailyReward, MenuSlot::OnlineBonus, MenuSlot::Gift, MenuSlot::ChannelButtons,
                        MenuSlot::Language})
    EXPECT_TRUE(under(menu.slot(slot), *menu.menuPanel)) << "slot " << static_cast<int>(slot);
  ASSERT_TRUE(menu.uiRoot);
  EXPECT_TRUE(under(menu.panelLayer(), *menu.uiRoot));
  EXPECT_FALSE(under(menu.panelLayer(), *menu.menuPanel)) << "panels stay up while the main menu hides";
  ASSERT_TRUE(menu.achievementsButton);
  EXPECT_TRUE(menu.achievementsButton->activeSelf()) << "the achievements panel bound it and showed it";
}

// Each switch is pressed twice, so both directions are covered and the settings end as they began.
TEST(MenuUIController, TheSwitchesStoreTheSettingsSwapTheirPicturesAndStartAndStopTheMusic) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  ASSERT_TRUE(menu.bgMusic && menu.sprSound && menu.sprSlow);
  EXPECT_TRUE(menu.bgMusic->isPlaying()) << "Sound is on by default";
  EXPECT_EQ(menu.sprSound->spriteName(), MenuUIController::kSoundOn);
  EXPECT_EQ(menu.sprSlow->spriteName(), MenuUIController::kSlowOn);

  menu.Sound();
  EXPECT_FALSE(PlayerPersistentData::instance()->Sound());
  // The default of 1 is the opposite of the expected value, so a switch that stored nothing would
  // fail here. The slow-motion check below works the same way.
  EXPECT_EQ(Prefs::shared().getInt("Sound", 1), 0);
  EXPECT_FALSE(menu.bgMusic->isPlaying());
  EXPECT_EQ(menu.sprSound->spriteName(), MenuUIController::kSoundOff);
  menu.Sound();
  EXPECT_TRUE(menu.bgMusic->isPlaying());
  EXPECT_EQ(menu.sprSound->spriteName(), MenuUIController::kSoundOn);

  menu.Slow();
  EXPECT_EQ(Prefs::shared().getInt("Slow", 1), 0);
  // Slow motion has two "off" pictures: this one after a press, and another when the menu opens
  // with the setting already off.
  EXPECT_EQ(menu.sprSlow->spriteName(), MenuUIController::kSlowOffToggled);
  menu.Slow();
  EXPECT_EQ(menu.sprSlow->spriteName(), MenuUIController::kSlowOn);
}

// The same vehicle answers differently after each press, so it must look up the setting when asked
// and not keep the value from its creation.
TEST(MenuUIController, AReaderOfTheSoundSwitchHearsItsNewValueAtOnce) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  SceneObject* made = world.engine.templates().instantiate("vehicle0", {0, -1000, 0});
  ASSERT_TRUE(made);
  Vehicle& vehicle = *made->getComponent<Vehicle>();
  // The vehicle's own permission is on, which leaves the global switch as the only thing that can
  // change the answer.
  vehicle.allowSound = true;
  EXPECT_TRUE(vehicle.soundAllowed());
  menu.Sound();
  EXPECT_FALSE(vehicle.soundAllowed()) << "no restart, no new scene";
  menu.Sound();
  EXPECT_TRUE(vehicle.soundAllowed());
}

TEST(MenuUIController, AMenuOpenedWithSoundAndSlowOffIsSilentAndShowsBothOff) {
  MenuWorld world;
  // Written after MenuWorld has cleared the preferences and before the menu opens. Earlier they
  // would be wiped, and later the menu would already have read its settings.
  Prefs::shared().setInt("Sound", 0);
  Prefs::shared().setInt("Slow", 0);
  MenuUIController& menu = world.openMenu();
  EXPECT_FALSE(menu.bgMusic->isPlaying());
  EXPECT_EQ(menu.sprSound->spriteName(), MenuUIController::kSoundOff);
  EXPECT_EQ(menu.sprSlow->spriteName(), MenuUIController::kSlowOffAtStart) << "the start shows the other off picture";
}

}  // namespace
}  // namespace tumble::test
