/*
 * Calls CheckShowRate once per run and notes at which runs the dialog opens, until NeverRate ends
 * it for good.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "game/ui/RatePrompt.h"

namespace tumble::test {
namespace {

TEST(RatePrompt, TheDialogComesAfterTheTenthAndTwentiethRunUntilAnswered) {
  Engine engine;
  // Prefs is shared by the whole process, so old flags are cleared first and the test's own at the
  // end.
  Prefs::shared().deleteAll();
  SceneObject& dialog = SceneObject::create("Rate");
  dialog.setActive(false);
  RatePrompt& rate = SceneObject::create("Prompt").addComponent<RatePrompt>();
  rate.rateDialog = &dialog;
  std::vector<int> shownAt;
  for (int run = 1; run <= 20; ++run) {
    rate.CheckShowRate();
    if (dialog.activeSelf()) {
      shownAt.push_back(run);
      // Closes the dialog; left open, it would be noted again at each later run.
      rate.RateLater();
    }
  }
  EXPECT_EQ(shownAt, (std::vector<int>{10, 20}));
  rate.NeverRate();
  // Thirty more runs would include three further showings at one in ten.
  for (int run = 0; run < 30; ++run) rate.CheckShowRate();
  EXPECT_FALSE(dialog.activeSelf());
  EXPECT_EQ(Prefs::shared().getInt("RateTheGame"), 1);
  Prefs::shared().deleteAll();
}

}  // namespace
}  // namespace tumble::test
