// The menu's gift popups as the player meets them: built from the real content and driven by taps
// on a 1280 x 720 screen (nothing is drawn).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/UIRoot.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/scenes/GiftPanels.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/EventManager.h"
#include "game/ui/GiftBtn.h"
#include "game/ui/GiftEnd.h"
#include "game/vehicles/PhysicVisualMenu.h"
#include "tests/TestClock.h"

namespace tumble::test {
namespace {


struct GiftScreensTest : ::testing::Test {
  Engine engine;
  GiftScreens gifts;
  int startBalance = 0;

  void SetUp() override {
    log::setStderr(false);
    engine.resources().setContentRoot(TUMBLE_SOURCE_DIR "/content");
    SceneObject::create("EventManager").addComponent<EventManager>();
    SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    SceneObject::create("Constant").addComponent<Constant>();  // test mode: a video counts as watched at once
    SceneObject& root = SceneObject::create("UI Root");
    root.addComponent<UIRoot>();
    // As a scene builder runs: every creation step after the whole tree exists.
    engine.beginCreation();
    SceneObject& layer = hud::group("Panels", root.transform());
    SceneObject& spot = hud::node("GiftSlot", root.transform(), {-540, -200});
    gifts = buildGiftScreens(layer.transform(), spot.transform());
    engine.endCreation();
    engine.runFrames(1);
    startBalance = Prefs::shared().getInt("Coin", 0);
    Time::setTimeScale(PhysicVisualMenu::kTimeScale);  // as the menu's showcase runs it
  }
  void TearDown() override { log::setStderr(true); }

  /// Taps at a design position (the screen's centre is 0, 0; y up).
  void tap(Vec2 design) {
    Vec2 p{640 + design.x, 360 - design.y};
    engine.service<Input>().simulatePointerDown(p);
    engine.runFrames(1);
    engine.service<Input>().simulatePointerUp(p);
    engine.runFrames(1);
  }
  /// Coins won since the start.
  int coins() { return Prefs::shared().getInt("Coin", 0) - startBalance; }
  SceneObject& card(SceneObject& popup) { return *popup.find("Card"); }
  SceneObject& bonusOffer() { return gifts.bonusOffer->object(); }
  bool anyPopup() {
    return gifts.giftBoxPanel->activeSelf() || bonusOffer().activeSelf() || gifts.freeCoinsPopup->activeSelf();
  }
};

TEST_F(GiftScreensTest, TheFreeCoinsButtonOpensItsPopupWhoseVideoPaysAndClosesIt) {
  EXPECT_FALSE(anyPopup()) << "every popup waits hidden";
  tap({-540, -190});
  ASSERT_TRUE(gifts.freeCoinsPopup->activeSelf());
  EXPECT_LT(card(*gifts.freeCoinsPopup).transform().localScale().x, 0.5f) << "it grows in";
  engine.runFrames(kFps / 2);
  EXPECT_FLOAT_EQ(card(*gifts.freeCoinsPopup).transform().localScale().x, 1);

  tap({120, -120});  // watch the video
  EXPECT_EQ(coins(), 20000);
  engine.runFrames(kFps / 2);
  EXPECT_FALSE(gifts.freeCoinsPopup->activeSelf()) << "closed once it has shrunk away";

  tap({-540, -190});
  engine.runFrames(kFps / 2);
  tap({-120, -120});  // close
  engine.runFrames(kFps / 2);
  EXPECT_FALSE(gifts.freeCoinsPopup->activeSelf());
  EXPECT_EQ(coins(), 20000);
}

TEST_F(GiftScreensTest, EveryThirtyRealSecondsAGiftComesUpAndTheGiftBoxOpensOnceAShowing) {
  // The gift box's card sits 60 units above the middle: the gift at (0, 54), Close at (0, -136).
  const Vec2 theGift{0, 54}, closeTheBox{0, -136};
  engine.runFrames(29 * kFps);
  EXPECT_FALSE(anyPopup());
  bool openedTheBox = false, sawTheBonus = false, sawTheCoins = false;
  for (int popups = 0; popups < 40 && !(sawTheBonus && sawTheCoins); ++popups) {
    engine.runFrames(1 * kFps + kFps / 2);
    if (gifts.freeCoinsPopup->activeSelf()) {  // the other timer's
      engine.runFrames(kFps / 2);
      tap({-120, -120});  // close
      engine.runFrames(kFps / 2);
      ASSERT_FALSE(gifts.freeCoinsPopup->activeSelf());
      engine.runFrames(29 * kFps);
      continue;
    }
    if (bonusOffer().activeSelf()) {
      tap({-120, -112});  // no thanks
      ASSERT_FALSE(bonusOffer().activeSelf());
      engine.runFrames(29 * kFps);
      continue;
    }
    ASSERT_TRUE(gifts.giftBoxPanel->activeSelf());
    openedTheBox = true;
    SceneObject& closed = *gifts.giftBox->closeUI;
    SceneObject& opened = *gifts.giftBox->openUI;
    EXPECT_TRUE(closed.activeSelf());
    int before = coins();
    tap(theGift);
    EXPECT_TRUE(opened.activeSelf());
    EXPECT_FALSE(closed.activeSelf());
    tap(theGift);
    bool coinPrize = coins() == before + 500;
    if (coinPrize) {
      sawTheCoins = true;
      EXPECT_TRUE(gifts.giftBoxPanel->activeSelf()) << "the coins are shown on the opened box";
      EXPECT_FALSE(bonusOffer().activeSelf());
      tap(closeTheBox);
      EXPECT_TRUE(gifts.giftBoxPanel->activeSelf()) << "shrinking away";
      engine.runFrames(kFps / 2);
      EXPECT_FALSE(gifts.giftBoxPanel->activeSelf());
    } else {
      sawTheBonus = true;
      EXPECT_EQ(coins(), before) << "500 coins or the bonus offer";
      EXPECT_FALSE(bonusOffer().activeSelf()) << "the prize waits for the box to make way";
      engine.runFrames(kFps / 2);
      EXPECT_FALSE(gifts.giftBoxPanel->activeSelf());
      ASSERT_TRUE(bonusOffer().activeSelf()) << "and comes up in its place";
      engine.runFrames(kFps / 2);  // it grows in first
      tap({120, -112});            // watch: paid at once in test mode
      EXPECT_EQ(coins(), before + 10000);
      EXPECT_FALSE(bonusOffer().activeSelf());
    }
    engine.runFrames(29 * kFps);
  }
  ASSERT_TRUE(openedTheBox);
  EXPECT_TRUE(sawTheBonus && sawTheCoins);

  // The next showing of the box starts closed and turning.
  for (SceneObject* p : {gifts.giftBoxPanel, &bonusOffer(), gifts.freeCoinsPopup}) p->setActive(false);
  engine.runFrames(1);
  gifts.giftBoxPanel->setActive(true);
  engine.runFrames(kFps / 2);
  EXPECT_TRUE(gifts.giftBox->closeUI->activeSelf());
  EXPECT_FALSE(gifts.giftBox->openUI->activeSelf());
  tap(theGift);
  EXPECT_TRUE(gifts.giftBox->openUI->activeSelf());
}

// Left alone, the menu's two timers bring one popup, and the next only after it is closed and the
// menu has been quiet again: they never stack.
TEST_F(GiftScreensTest, TheTwoTimersBringOnePopupAtATime) {
  auto openPopups = [&] {
    return int(gifts.giftBoxPanel->activeSelf()) + int(bonusOffer().activeSelf()) +
           int(gifts.freeCoinsPopup->activeSelf());
  };
  int most = 0;
  for (int s = 0; s < 300; ++s) {
    engine.runFrames(kFps);
    most = std::max(most, openPopups());
  }
  EXPECT_EQ(most, 1) << "five minutes: the first popup stays up, alone";

  // Closed, the next comes after the other timer's remaining quiet seconds, never at once.
  for (SceneObject* p : {gifts.giftBoxPanel, &bonusOffer(), gifts.freeCoinsPopup}) p->setActive(false);
  engine.runFrames(kFps);
  EXPECT_EQ(openPopups(), 0);
  for (int s = 0; s < 120; ++s) {
    engine.runFrames(kFps);
    ASSERT_LE(openPopups(), 1);
  }
}

}  // namespace
}  // namespace tumble::test
