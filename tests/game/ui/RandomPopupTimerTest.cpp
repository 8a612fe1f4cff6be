/*
 * Checks the two timers that bring up a random panel after a quiet wait. On its first frame a
 * manager hides its panels and starts the routine, which counts real seconds while the game is not
 * frozen and no modal, screen or popup is open. A modal or a screen merely pauses the count,
 * whereas closing a popup starts a new one. The tests run frames and look at which panels are
 * active.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/GlobalGiftPopupManager.h"
#include "game/ui/GlobalPopupManager.h"
#include "game/ui/ModalGate.h"
#include "tests/TestClock.h"

namespace tumble::test {
namespace {


// Both timers behave alike; each test runs on each.
template <class Manager>
struct RandomPopupTimerTest : ::testing::Test {
  Engine engine;
  std::vector<SceneObject*> panels;
  Manager* manager = nullptr;

  void SetUp() override {
    log::setStderr(false);
    for (int i = 0; i < 3; ++i) panels.push_back(&SceneObject::create("Panel" + std::to_string(i)));
    manager = &SceneObject::create("Popups").addComponent<Manager>();
    // The panels are still active here and are handed over before the first frame, when the
    // manager hides them.
    for (SceneObject* p : panels) manager->panels.push_back(p);
  }
  void TearDown() override { log::setStderr(true); }

  /// The panels shown now.
  std::vector<SceneObject*> shown() const {
    std::vector<SceneObject*> out;
    for (SceneObject* p : panels)
      if (p->activeSelf()) out.push_back(p);
    return out;
  }
  // Rounds to whole frames, as a product such as 29.9 times the frame rate can fall just below the
  // whole number.
  void seconds(double s) { engine.runFrames(static_cast<int>(s * kFps + 0.5)); }
};

using Managers = ::testing::Types<GlobalGiftPopupManager, GlobalPopupManager>;
// Runs each test below once per manager. The base class depends on the type, which is why its
// members need `this->`.
TYPED_TEST_SUITE(RandomPopupTimerTest, Managers);

TYPED_TEST(RandomPopupTimerTest, FrozenTimeShowsNothingAndTheFirstPopupComesAfterThirtySeconds) {
  Time::setTimeScale(0);
  this->engine.runFrames(1);
  EXPECT_TRUE(this->shown().empty()) << "every panel is hidden when the timer starts";
  EXPECT_NE(this->manager->popupRoutine, 0u);
  this->engine.runFrames(200 * kFps);
  EXPECT_TRUE(this->shown().empty()) << "no popup however long time stands still";

  Time::setTimeScale(1);
  this->seconds(29.9);
  EXPECT_TRUE(this->shown().empty());
  // 30.1 s in all since time began to move. The frozen 200 s before that count for nothing.
  this->seconds(0.2);
  EXPECT_EQ(this->shown().size(), 1u);
}

// The menu's showcase runs at four times normal speed and a slow-motion zone at a tenth: the wait
// is the same 30 real seconds.
TYPED_TEST(RandomPopupTimerTest, TheWaitIsRealSecondsWhateverTheTimeScale) {
  for (double scale : {4.0, 0.5, 0.1}) {
    SCOPED_TRACE(scale);
    Time::setTimeScale(scale);
    // A popup left from the last scale would hold the timer. The frame after this lets the manager
    // see it closed and begin a new wait.
    for (SceneObject* p : this->shown()) p->setActive(false);
    this->engine.runFrames(1);
    this->seconds(29.8);
    EXPECT_TRUE(this->shown().empty());
    this->seconds(0.4);
    EXPECT_EQ(this->shown().size(), 1u);
  }
}

TYPED_TEST(RandomPopupTimerTest, SecondsWithAModalOrAScreenOpenDoNotCount) {
  SceneObject& daily = SceneObject::create("Daily");
  markPanel(daily);
  SceneObject& shop = SceneObject::create("Shop");
  markPanel(shop, PanelKind::Screen);
  // Hidden for now, so that the daily panel alone holds the timer in the first part.
  shop.setActive(false);
  this->engine.runFrames(1);
  this->seconds(100);
  EXPECT_TRUE(this->shown().empty()) << "nothing pops up while the daily panel is open";

  daily.setActive(false);
  this->seconds(20);
  shop.setActive(true);
  this->seconds(100);
  EXPECT_TRUE(this->shown().empty()) << "nor in the shop";
  shop.setActive(false);
  // The 20 s from before the shop are kept: 29.8 s now, and 30.2 after the next step.
  this->seconds(9.8);
  EXPECT_TRUE(this->shown().empty()) << "20 quiet seconds before the shop, 9.8 after it";
  this->seconds(0.4);
  EXPECT_EQ(this->shown().size(), 1u);
}

TYPED_TEST(RandomPopupTimerTest, AnOpenPopupHoldsTheTimerUntilItIsClosed) {
  this->engine.runFrames(1);
  this->seconds(30.1);
  ASSERT_EQ(this->shown().size(), 1u);
  SceneObject* first = this->shown().front();

  this->seconds(100);
  ASSERT_EQ(this->shown().size(), 1u) << "no second popup while the first is open";
  EXPECT_EQ(this->shown().front(), first);

  first->setActive(false);
  // Counted from the closing, unlike the pause above: the 100 s spent with the popup open are
  // lost.
  this->seconds(29.8);
  EXPECT_TRUE(this->shown().empty()) << "the next wait starts when the popup closes";
  this->seconds(0.4);
  EXPECT_EQ(this->shown().size(), 1u);
}

TYPED_TEST(RandomPopupTimerTest, EveryPanelComesUpAndAPanelThatIsGoneIsSkipped) {
  this->manager->popupInterval = 1;
  this->engine.runFrames(1);
  std::set<SceneObject*> seen;
  for (int i = 0; i < 60; ++i) {
    // A little over the interval of 1 s, so one popup is due and a second is not.
    this->seconds(1.1);
    ASSERT_EQ(this->shown().size(), 1u);
    seen.insert(this->shown().front());
    this->shown().front()->setActive(false);
  }
  // With a uniform draw, one given panel is missed 60 times in a row with odds of (2/3)^60, about
  // 3 in 10^11, so chance does not fail this.
  EXPECT_EQ(seen.size(), 3u) << "a uniform draw among three panels";

  destroy(*this->panels[1]);
  // The fixture drops its pointer, since shown() would read a destroyed object. The manager's own
  // list is left alone, so it can still draw the gone panel.
  this->panels.erase(this->panels.begin() + 1);
  int popups = 0;
  for (int i = 0; i < 30 * kFps; ++i) {
    this->engine.runFrames(1);
    for (SceneObject* p : this->shown()) {
      ++popups;
      p->setActive(false);
    }
  }
  // Each draw of the gone panel costs one more interval: about 30 / 1.5 popups in 30 seconds.
  EXPECT_GT(popups, 10);
  // Without wasted draws there would be nearly one popup a second; staying below 30 fits with
  // draws that hit the missing panel.
  EXPECT_LT(popups, 30);
}

}  // namespace
}  // namespace tumble::test
