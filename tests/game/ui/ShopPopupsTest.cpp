/*
 * Tests the popups, overlay and pictures around the shop, each on a small engine without a full
 * game scene. The MyScript popups are driven by events sent through an EventManager, and the
 * overlay by calls on Constant that reach the installed desktop host. The picture tests need the
 * loaded catalogue, because an item's look is captured by building it from its template. Objects
 * are created first and frames run afterwards, since starting, countdowns and clean-up happen as
 * frames pass.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "game/StoreBuildHost.h"
#include "game/core/InstantiateObject.h"
#include "game/data/Catalogue.h"
#include "game/data/GameFlowData.h"
#include "game/host/Constant.h"
#include "game/scenes/GameContent.h"
#include "game/ui/EventManager.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/ItemLook.h"
#include "game/ui/MyScript.h"
#include "game/ui/ShopItemPicture.h"
#include "game/ui/ShowCoins.h"

namespace tumble::test {
namespace {

// Keeps the log off stderr during a test. A derived fixture that overrides SetUp must call this
// one first, as the override replaces it; TearDown is inherited.
struct QuietLog : ::testing::Test {
  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }
};

struct MyScriptTest : QuietLog {
  Engine engine;
  EventManager* hub = nullptr;
  // Builds a popup by hand, with a label and a button as children. The mode and both references
  // are set before any frame runs, so they are in place when the popup starts.
  MyScript& popup(int mode) {
    SceneObject& o = SceneObject::create("Popup" + std::to_string(mode));
    MyScript& s = o.addComponent<MyScript>();
    s.mode = mode;
    s.text = &SceneObject::create("Text", &o.transform()).addComponent<Label>();
    s.btn = &SceneObject::create("Button", &o.transform()).addComponent<Button>();
    return s;
  }
  void SetUp() override {
    QuietLog::SetUp();
    hub = &SceneObject::create("EventManager").addComponent<EventManager>();
  }
};

TEST_F(MyScriptTest, EachModeHidesAtStartAndOpensOnlyOnItsOwnEventName) {
  MyScript& trigger = popup(0);
  MyScript& tip = popup(1);
  MyScript& state = popup(2);
  engine.runFrames(1);
  for (MyScript* p : {&trigger, &tip, &state}) EXPECT_FALSE(p->object().activeSelf()) << "mode " << p->mode;

  // Each mode has its own call on the hub: TriggerEvent reaches mode 0, TipPopup mode 1 and
  // SetGameStatae mode 2. All three are sent under a wrong name, the last with true, so that only
  // the name can keep the popups closed.
  hub->TriggerEvent("Other", 0);
  hub->TipPopup("Other", "ignored", [] {});
  hub->SetGameStatae("Other", true, nullptr);
  for (MyScript* p : {&trigger, &tip, &state}) EXPECT_FALSE(p->object().activeSelf()) << "mode " << p->mode;

  hub->TriggerEvent("ActivateObject", 0);
  EXPECT_TRUE(trigger.object().activeSelf());
  EXPECT_FALSE(tip.object().activeSelf());

  int confirmed = 0;
  // Added before the tip opens: opening must replace the button's listeners, or the click below
  // would run this one and fail the test.
  tip.btn->onClick.add([] { FAIL() << "an old listener is removed"; });
  hub->TipPopup("Tip", "是否观看视频解锁车辆", [&confirmed] { ++confirmed; });
  EXPECT_TRUE(tip.object().activeSelf());
  EXPECT_EQ(tip.text->text(), "是否观看视频解锁车辆");
  tip.btn->onClick.raise();
  EXPECT_EQ(confirmed, 1);

  // For this mode the flag decides: the same event name shows the popup with true and hides it
  // with false.
  hub->SetGameStatae("SetGameState", true, nullptr);
  EXPECT_TRUE(state.object().activeSelf());
  hub->SetGameStatae("SetGameState", false, nullptr);
  EXPECT_FALSE(state.object().activeSelf());
}

TEST(ShowCoinsTest, ShowsTheStoredBalanceEveryFrameWithZeroWhenNoneIsStored) {
  Engine engine;
  SceneObject& o = SceneObject::create("Coins");
  Label& text = o.addComponent<Label>();
  o.addComponent<ShowCoins>();
  engine.runFrames(1);
  EXPECT_EQ(text.text(), "0");
  // Written straight to the prefs with nothing told to the label, so the new number can only
  // appear because the balance is read again each frame.
  Prefs::shared().setInt("Coin", 1234);
  engine.runFrames(1);
  EXPECT_EQ(text.text(), "1234");
}

struct HostOverlayTest : QuietLog {
  Engine engine;
  DesktopHost* host = nullptr;
  HostOverlay* overlay = nullptr;
  void SetUp() override {
    QuietLog::SetUp();
    engine.resources().setContentRoot(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content");
    // The countdown text is compared in English below.
    Prefs::shared().setString("lang", "en");
    // The 2 is the video's length in seconds, as the countdown starting at "Reward in 2 s" shows.
    host = &installStoreBuildHost(2);
    overlay = &HostOverlay::ensure();
    engine.runFrames(1);
  }
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so a product
  // just under a whole number isn't cut down by one.
  void seconds(double s) { engine.runFrames(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(HostOverlayTest, AVideoShowsItsCountdownAndGrantsWhenItEnds) {
  int granted = 0;
  Constant::openVideo([&granted] { ++granted; });
  engine.runFrames(1);
  ASSERT_TRUE(overlay->video->activeSelf());
  EXPECT_EQ(overlay->videoCountdown->text(), "Reward in 2 s");
  // 1.2 s is 72 frames, leaving about 0.8 s of the video. The label shows 1, so the remaining time
  // is rounded up.
  seconds(1.2);
  EXPECT_EQ(overlay->videoCountdown->text(), "Reward in 1 s");
  EXPECT_EQ(granted, 0);
  // With these 60 frames about 2.2 s have passed, just beyond the video's 2 s.
  seconds(1);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(overlay->video->activeSelf());
}

TEST_F(HostOverlayTest, SkippingTheVideoGrantsNothing) {
  int granted = 0;
  Constant::openVideo([&granted] { ++granted; });
  engine.runFrames(1);
  SceneObject* skip = overlay->video->find("Skip");
  ASSERT_TRUE(skip);
  skip->getComponent<Button>()->onClick.raise();
  // Waits past the full 2 s, so a grant that was merely delayed would be caught.
  seconds(3);
  EXPECT_EQ(granted, 0);
  EXPECT_FALSE(overlay->video->activeSelf());
}

TEST_F(HostOverlayTest, ATipShowsAsAToastForAWhileAndOnlyOneOverlayExists) {
  Constant::showTip("恭喜获得20000金币");
  engine.runFrames(1);
  ASSERT_TRUE(overlay->toast->activeSelf());
  EXPECT_EQ(overlay->toastText->text(), "恭喜获得20000金币");
  seconds(2);
  EXPECT_TRUE(overlay->toast->activeSelf());
  // The toast is still up after about 2 s and gone after about 3 s, so its life ends somewhere
  // between the two.
  seconds(1);
  EXPECT_FALSE(overlay->toast->activeSelf());
  EXPECT_EQ(&HostOverlay::ensure(), overlay);
}

struct ItemLookTest : QuietLog {
  Engine engine;
  void SetUp() override {
    QuietLog::SetUp();
    ContentProblems problems;
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    SceneObject::create("GameFlowData").addComponent<GameFlowData>(loadedCatalogue());
    engine.runFrames(1);
  }
};

TEST_F(ItemLookTest, EveryItemOfTheCatalogueHasALookTakenFromItsOwnTemplateAndKeptOnce) {
  const Catalogue& cat = *loadedCatalogue();
  // Capturing a look builds the item in the scene for a moment. This count is compared again after
  // a frame, which gives those temporary objects time to go.
  size_t roots = engine.scenes().active().roots().size();
  for (const Catalogue::Pool* pool : {&cat.dolls, &cat.vehicles, &cat.kits, &cat.props}) {
    for (auto& item : *pool) {
      auto look = itemLookOf(*item);
      EXPECT_FALSE(look->empty()) << item->templateName;
      EXPECT_GT(look->bounds.w, 0) << item->templateName;
      EXPECT_GT(look->bounds.h, 0) << item->templateName;
      // Compares the pointers, so an equal look captured a second time would not pass.
      EXPECT_EQ(itemLookOf(*item), look) << "captured once";
    }
  }
  engine.runFrames(1);
  EXPECT_EQ(engine.scenes().active().roots().size(), roots) << "the items built for their looks are gone";
}

TEST_F(ItemLookTest, TheEmptyChoiceShowsItsIconAndAnItemWithoutOneShowsItsLook) {
  SceneObject& o = SceneObject::create("Picture");
  ShopItemPicture& picture = o.addComponent<ShopItemPicture>();
  EXPECT_EQ(ShopItemPicture::pictureName(SHOP_TYPE::VEHICLE, -1), "vehicle-1");
  picture.showItem(SHOP_TYPE::VEHICLE, -1);
  EXPECT_EQ(picture.spriteName(), "vehicle-1");
  EXPECT_EQ(picture.look(), nullptr);
  picture.showItem(SHOP_TYPE::VEHICLE, 2);
  // The picture shows either a sprite or a look, so switching to an item with a look must clear
  // the icon of the empty choice.
  EXPECT_EQ(picture.spriteName(), "");
  ASSERT_NE(picture.look(), nullptr);
  EXPECT_FALSE(picture.look()->empty());
  // Vehicle 2's look is still set at this point, so an unknown id has to clear it rather than
  // leave the old picture standing.
  picture.showItem(SHOP_TYPE::PROP, 99);
  EXPECT_EQ(picture.look(), nullptr) << "no such item: nothing to draw";
}

}  // namespace
}  // namespace tumble::test
