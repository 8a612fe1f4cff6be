/*
 * Checks the grow and shrink animation that addPanelScale gives a panel's card, and the close
 * function made by closeWithScale. Closing shrinks the card first and calls the given hide
 * function when that is over; where there is nothing to animate it calls it at once. The tests
 * count the hides and the frames before them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/PanelScale.h"
#include "tests/TestClock.h"

namespace tumble::test {
namespace {

// The half rounds to the nearest whole frame, where a plain cast would cut off.
const int kScaleFrames = static_cast<int>(kPanelScaleSeconds * kFps + 0.5f);

struct PanelScaleTest : ::testing::Test {
  Engine engine;
  SceneObject* panel = nullptr;
  SceneObject* card = nullptr;
  int hides = 0;
  std::function<void()> close;

  void SetUp() override {
    log::setStderr(false);
    engine.beginCreation();
    panel = &SceneObject::create("Panel");
    card = &SceneObject::create("Card", &panel->transform());
    addPanelScale(*panel, *card);
    panel->setActive(false);
    engine.endCreation();
    // The close function may outlive the panel, so it holds a reference that can be tested and not
    // a bare pointer.
    Ref<SceneObject> p(panel);
    close = closeWithScale(*panel, [this, p] {
      ++hides;
      if (p) p->setActive(false);
    });
  }
  void TearDown() override { log::setStderr(true); }
  float cardScale() const { return card->transform().localScale().x; }
};

TEST_F(PanelScaleTest, AShownPanelGrowsInAndClosesOnlyOnceItsCardHasShrunkAway) {
  Time::setTimeScale(0);  // a paused game's panels animate all the same
  panel->setActive(true);
  EXPECT_LT(cardScale(), 0.01f);
  engine.runFrames(kScaleFrames + 1);
  EXPECT_FLOAT_EQ(cardScale(), 1);

  close();
  // Two frames short of the full length the panel must still be up. The three frames below end one
  // past it.
  engine.runFrames(kScaleFrames - 2);
  EXPECT_EQ(hides, 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_LT(cardScale(), 0.5f);
  engine.runFrames(3);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(panel->activeSelf());

  panel->setActive(true);  // shown again: the card comes back and grows in
  EXPECT_TRUE(card->activeSelf());
  engine.runFrames(kScaleFrames + 1);
  EXPECT_FLOAT_EQ(cardScale(), 1);
}

TEST_F(PanelScaleTest, AHiddenPanelOrOneWithoutAnAnimatorClosesAtOnce) {
  close();
  EXPECT_EQ(hides, 1) << "nothing to shrink on a hidden panel";

  SceneObject& plain = SceneObject::create("Plain");
  int plainHides = 0;
  // This panel is shown but never went through addPanelScale, so the hide runs inside the call
  // with no frame in between.
  closeWithScale(plain, [&] { ++plainHides; })();
  EXPECT_EQ(plainHides, 1);
}

}  // namespace
}  // namespace tumble::test
