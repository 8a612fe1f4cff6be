// The menu's gift popups as the player meets them: built from the real content and driven by taps
// on a 1280 x 720 screen (nothing is drawn).
#include <gtest/gtest.h>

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
  engine.runFrames(29 * kFps);
  EXPECT_FALSE(anyPopup());
  bool openedTheBox = false;
  for (int popups = 0; popups < 20 && !openedTheBox; ++popups) {
    engine.runFrames(1 * kFps + kFps / 2);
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
    tap({0, 0});
    EXPECT_TRUE(opened.activeSelf());
    EXPECT_FALSE(closed.activeSelf());
    bool bonus = bonusOffer().activeSelf();
    EXPECT_EQ(coins(), bonus ? 0 : 500) << "500 coins or the bonus offer";
    if (bonus) {
      engine.runFrames(kFps / 2);  // it grows in first
      tap({120, -112});            // watch: paid at once in test mode
      EXPECT_EQ(coins(), 10000);
    }
    tap({0, 0});
    EXPECT_EQ(coins(), bonus ? 10000 : 500) << "the opened box takes no more taps";

    tap({0, -196});  // close
    EXPECT_TRUE(gifts.giftBoxPanel->activeSelf()) << "shrinking away";
    engine.runFrames(kFps / 2);
    EXPECT_FALSE(gifts.giftBoxPanel->activeSelf());
  }
  ASSERT_TRUE(openedTheBox);

  // The next showing of the box starts closed and turning.
  gifts.giftBoxPanel->setActive(true);
  engine.runFrames(kFps / 2);
  EXPECT_TRUE(gifts.giftBox->closeUI->activeSelf());
  EXPECT_FALSE(gifts.giftBox->openUI->activeSelf());
  tap({0, 0});
  EXPECT_TRUE(gifts.giftBox->openUI->activeSelf());
}

}  // namespace
}  // namespace tumble::test
