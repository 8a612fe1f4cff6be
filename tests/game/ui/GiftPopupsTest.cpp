/*
 * Checks the gift popups one by one against a store build's host, whose videos take time and can
 * be skipped. The tests call the components' own methods, let frames run so that a video ends or
 * is broken off, and then read the balance from Prefs. The components write their coins there
 * directly, so a separate counter of coin events has to stay at zero. Tips and state changes are
 * looked up in the list of calls the host has kept.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "game/StoreBuildHost.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/Constant.h"
#include "game/ui/EventManager.h"
#include "game/ui/GiftBtn.h"
#include "game/ui/GiftEnd.h"
#include "game/ui/GiftMgr.h"
#include "game/ui/LookVideo.h"
#include "game/ui/MyScript.h"
#include "game/ui/UIAnimator.h"
#include "tests/TestClock.h"

namespace tumble::test {
namespace {


/// A store build's host: videos play for two real seconds and may be skipped; every call is kept.
struct GiftTest : ::testing::Test {
  Engine engine;
  DesktopHost* host = nullptr;
  PlayerPersistentData* data = nullptr;
  // Counts the coin-change notices of `data`; the gift tests expect none, because the grants
  // bypass that object.
  int coinEvents = 0;

  void SetUp() override {
    log::setStderr(false);
    engine.resources().setContentRoot(TUMBLE_SOURCE_DIR "/content");
    // The 2 is the video length in seconds, on which the frame counts of the two video helpers
    // below depend.
    host = &installStoreBuildHost(2);
    SceneObject::create("EventManager").addComponent<EventManager>();
    data = &SceneObject::create("PlayerPersistentData").addComponent<PlayerPersistentData>();
    data->OnCoinChange.add([this](int) { ++coinEvents; });
    engine.runFrames(1);
  }
  void TearDown() override { log::setStderr(true); }

  Prefs& prefs() { return Prefs::shared(); }
  // Reads the store and not `data`, since the store is where the gifts put their coins.
  int coins() { return prefs().getInt("Coin", 0); }
  // Searches every call kept so far, so it tells that a call was made but not when or how often.
  bool called(const std::string& name, const std::string& argument) const {
    for (const HostCall& c : host->calls())
      if (c.name == name && c.argument == argument) return true;
    return false;
  }
  // The video's two seconds plus two spare frames for its end to be handled.
  void watchTheVideo() { engine.runFrames(2 * kFps + 2); }
  void skipTheVideo() {
    ASSERT_TRUE(host->videoPlaying());
    host->skipVideo();
    // Three seconds is longer than the whole video, so a reward that still came at its normal end
    // would be noticed.
    engine.runFrames(3 * kFps);
  }
};

struct GiftBoxTest : GiftTest {
  SceneObject* boxObject = nullptr;
  GiftBtn* box = nullptr;
  Button* button = nullptr;
  SceneObject *opened = nullptr, *closed = nullptr, *prize = nullptr;
  UIAnimator* turning = nullptr;

  void SetUp() override {
    GiftTest::SetUp();
    // Creation steps are held back until endCreation(), so the components start with their
    // references already wired up below.
    engine.beginCreation();
    boxObject = &SceneObject::create("Gift");
    opened = &SceneObject::create("Opened", &boxObject->transform());
    closed = &SceneObject::create("Closed", &boxObject->transform());
    // Has no parent, so hiding and showing the box leaves the prize panel's own state alone.
    prize = &SceneObject::create("Prize");
    prize->setActive(false);
    box = &boxObject->addComponent<GiftBtn>();
    button = &boxObject->addComponent<Button>();
    turning = &boxObject->addComponent<UIAnimator>();
    turning->RotateGames = {closed};
    turning->openGift = true;
    turning->gifts = {Ref<SceneObject>(closed), Ref<SceneObject>(opened)};
    box->openUI = opened;
    box->closeUI = closed;
    box->animatorGift = turning;
    box->prizePanel = prize;
    engine.endCreation();
    engine.runFrames(1);
  }
};

TEST_F(GiftBoxTest, OpeningGivesFiveHundredCoinsOrThePrizePanelAndTakesNoMoreTaps) {
  int coinPrizes = 0, panelPrizes = 0;
  for (int i = 0; i < 40; ++i) {
    // Removes the coin entry altogether, so that its absence shows a panel prize and its value a
    // coin prize.
    prefs().deleteAll();
    prize->setActive(false);
    // From the second round on, these three checks also prove that hiding and showing the box has
    // made it ready again.
    ASSERT_TRUE(closed->activeSelf());
    ASSERT_TRUE(turning->rotateSwitch_Auto);
    ASSERT_TRUE(button->interactable);

    box->OpenGift();
    EXPECT_TRUE(opened->activeSelf());
    EXPECT_FALSE(closed->activeSelf());
    EXPECT_FALSE(turning->rotateSwitch_Auto) << "the box stops turning";
    EXPECT_FALSE(button->interactable);
    if (prize->activeSelf()) {
      ++panelPrizes;
      EXPECT_FALSE(prefs().hasKey("Coin")) << "the prize panel pays nothing by itself";
    } else {
      ++coinPrizes;
      EXPECT_EQ(prefs().getInt("Coin", -1), 500) << "with no coins stored, 500 are written";
    }
    // Taps go nowhere until the popup closes; showing it again offers a closed box.
    int before = coins();
    // Calls the click handler directly, so the disabled button itself has to turn the tap away.
    button->onUIClick({});
    EXPECT_EQ(coins(), before);
    boxObject->setActive(false);
    // Taps are allowed again as soon as the box is hidden, before it is next shown.
    EXPECT_TRUE(button->interactable);
    boxObject->setActive(true);
    engine.runFrames(1);
  }
  // The prize is drawn at random, so each kind needs only six of the 40 openings; a box that
  // always gave the same prize would fail.
  EXPECT_GT(coinPrizes, 5);
  EXPECT_GT(panelPrizes, 5);
  EXPECT_EQ(coinEvents, 0) << "the grant goes straight into the store";
  // An empty text would let the next check pass without a real tip, so the pack must hold one.
  ASSERT_FALSE(selectedLangpack().text("gift500tip").empty());
  EXPECT_TRUE(called("showTip", selectedLangpack().text("gift500tip")));
}

TEST_F(GiftBoxTest, TheCoinPrizeAddsToTheBalance) {
  // Reopens the box until chance gives coins, setting the balance back to 1200 each time, so the
  // first coin prize must make it 1700.
  for (int i = 0; i < 40; ++i) {
    prefs().setInt("Coin", 1200);
    prize->setActive(false);
    // Hiding and showing again closes the box, which otherwise takes no second opening.
    boxObject->setActive(false);
    boxObject->setActive(true);
    box->OpenGift();
    if (!prize->activeSelf()) {
      EXPECT_EQ(coins(), 1700);
      return;
    }
  }
  FAIL() << "40 openings never gave coins";
}

TEST_F(GiftTest, TheBonusOfferHidesAtOnceAndPaysTenThousandOnlyForAWatchedVideo) {
  SceneObject& panel = SceneObject::create("GiftEndPanel");
  GiftEnd& offer = panel.addComponent<GiftEnd>();
  offer.SetBtn1();
  EXPECT_FALSE(panel.activeSelf()) << "declined";
  offer.Open();
  EXPECT_TRUE(panel.activeSelf());

  prefs().setInt("Coin", 300);
  offer.SetBtn2();
  EXPECT_FALSE(panel.activeSelf()) << "hidden as soon as the video is asked for";
  // The skipped video must pay nothing and must not bring the offer back.
  skipTheVideo();
  EXPECT_EQ(coins(), 300);
  EXPECT_FALSE(panel.activeSelf());

  offer.Open();
  offer.SetBtn2();
  EXPECT_FALSE(panel.activeSelf());
  watchTheVideo();
  // 300 and the 10000 of the one watched video; the skipped one before it adds nothing.
  EXPECT_EQ(coins(), 10300);
  EXPECT_EQ(coinEvents, 0);
}

TEST_F(GiftTest, TheBigOfferPaysTwentyThousandWithItsTipAfterAWatchedVideo) {
  SceneObject& o = SceneObject::create("GiftMgr");
  GiftMgr& offer = o.addComponent<GiftMgr>();
  prefs().setInt("Coin", 70);
  offer.getGift();
  skipTheVideo();
  EXPECT_EQ(coins(), 70);
  offer.getGift();
  watchTheVideo();
  // Asking twice pays once: 70 stays as it was after the skip, and 20000 comes with the watched
  // video.
  EXPECT_EQ(coins(), 20070);
  EXPECT_EQ(coinEvents, 0);
  ASSERT_FALSE(selectedLangpack().text("gift20000tip").empty());
  EXPECT_TRUE(called("showTip", selectedLangpack().text("gift20000tip")));
}

TEST_F(GiftTest, TheVideoButtonWithNoVideoOpensTheGiftPopup) {
  SceneObject& popup = SceneObject::create("GiftPopup");
  popup.addComponent<MyScript>().mode = 0;
  LookVideo& look = SceneObject::create("FreeCoins").addComponent<LookVideo>();
  // The popup hides itself during this frame; the test never does it, and the check below depends
  // on it.
  engine.runFrames(1);
  ASSERT_FALSE(popup.activeSelf());
  // The button is given no reference to the popup, so it has to reach it by itself.
  look.VideoLook();
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_TRUE(called("changeState", "10"));
  EXPECT_FALSE(host->videoPlaying()) << "no video is asked for";
}

// The tips are the Chinese pack's texts as the store builds show them.
TEST(GiftTipsTest, TheChinesePackHoldsTheGiftTipsAsTheyStand) {
  // Read straight from the content folder, so the result does not depend on the language selected.
  // The amounts in the texts have to match the 500 and 20000 coins paid above.
  std::ifstream file(TUMBLE_SOURCE_DIR "/content/lang/zh.json");
  std::stringstream json;
  json << file.rdbuf();
  LanguagePack zh = LanguagePack::parse(json.str(), "zh.json");
  EXPECT_EQ(zh.text("gift500tip"), "你获得了500金币");
  EXPECT_EQ(zh.text("gift20000tip"), "恭喜获得20000金币");
}

}  // namespace
}  // namespace tumble::test
