#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/GlobalGiftPopupManager.h"
#include "game/ui/GlobalPopupManager.h"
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
  void gameSeconds(double s) { engine.runFrames(static_cast<int>(s * kFps + 0.5)); }
};

using Managers = ::testing::Types<GlobalGiftPopupManager, GlobalPopupManager>;
TYPED_TEST_SUITE(RandomPopupTimerTest, Managers);

TYPED_TEST(RandomPopupTimerTest, FrozenTimeShowsNothingAndTheFirstPopupComesAfterThirtyGameSeconds) {
  Time::setTimeScale(0);
  this->engine.runFrames(1);
  EXPECT_TRUE(this->shown().empty()) << "every panel is hidden when the timer starts";
  EXPECT_NE(this->manager->popupRoutine, 0u);
  this->engine.runFrames(200 * kFps);
  EXPECT_TRUE(this->shown().empty()) << "no popup however long time stands still";

  Time::setTimeScale(1);
  this->gameSeconds(29.9);
  EXPECT_TRUE(this->shown().empty());
  this->gameSeconds(0.2);
  EXPECT_EQ(this->shown().size(), 1u);
}

TYPED_TEST(RandomPopupTimerTest, SlowMotionStretchesTheWait) {
  Time::setTimeScale(0.5);
  this->engine.runFrames(59 * kFps);
  EXPECT_TRUE(this->shown().empty()) << "59 real seconds are 29.5 game seconds";
  this->engine.runFrames(2 * kFps);
  EXPECT_EQ(this->shown().size(), 1u);
}

TYPED_TEST(RandomPopupTimerTest, AnOpenPopupHoldsTheTimerUntilItIsClosed) {
  this->engine.runFrames(1);
  this->gameSeconds(30.1);
  ASSERT_EQ(this->shown().size(), 1u);
  SceneObject* first = this->shown().front();

  this->gameSeconds(100);
  ASSERT_EQ(this->shown().size(), 1u) << "no second popup while the first is open";
  EXPECT_EQ(this->shown().front(), first);

  first->setActive(false);
  this->gameSeconds(29.8);
  EXPECT_TRUE(this->shown().empty()) << "the next wait starts when the popup closes";
  this->gameSeconds(0.4);
  EXPECT_EQ(this->shown().size(), 1u);
}

TYPED_TEST(RandomPopupTimerTest, EveryPanelComesUpAndAPanelThatIsGoneIsSkipped) {
  this->manager->popupInterval = 1;
  this->engine.runFrames(1);
  std::set<SceneObject*> seen;
  for (int i = 0; i < 60; ++i) {
    this->gameSeconds(1.1);
    ASSERT_EQ(this->shown().size(), 1u);
    seen.insert(this->shown().front());
    this->shown().front()->setActive(false);
  }
  EXPECT_EQ(seen.size(), 3u) << "a uniform draw among three panels";

  destroy(*this->panels[1]);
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
  EXPECT_LT(popups, 30);
}

}  // namespace
}  // namespace tumble::test
