// What counts as having done what the first runs' hints explain: the launch hint is done by any
// launch, the push hint only by a launch without a vehicle; a return from the pause is no launch.
#include "HudWorld.h"

#include "engine/platform/Prefs.h"
#include "game/ui/OnboardingHints.h"

namespace tumble::test {
namespace {

struct OnboardingHintsTest : HudWorld {
  void SetUp() override {
    Prefs::shared().deleteAll();
    HudWorld::SetUp();
  }
  void TearDown() override {
    Prefs::shared().deleteAll();
    HudWorld::TearDown();
  }
  OnboardingHints* hints() { return engine.scenes().findObjectOfType<OnboardingHints>(true); }
  static bool on(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(OnboardingHintsTest, ALaunchOnAVehicleDoesTheLaunchHintButNotThePushHint) {
  begin();
  ASSERT_TRUE(hints());
  engine.runFrames(1);
  EXPECT_TRUE(on(hints()->launchHint)) << "shown before the first launch";
  gc->createVehicle(3);
  gc->pauseGame();
  gc->resumeGame();
  EXPECT_FALSE(PlayerPersistentData::hintLaunchSeen()) << "leaving the pause is no launch";
  gc->startSimulate(0.5f);
  EXPECT_TRUE(PlayerPersistentData::hintLaunchSeen());
  EXPECT_FALSE(PlayerPersistentData::hintPushSeen()) << "the doll rode: nothing went along the arrow";
  gc->resetSimulate();
  engine.runFrames(2);
  EXPECT_FALSE(on(hints()->launchHint)) << "done, so the next run shows it no more";
}

TEST_F(OnboardingHintsTest, ALaunchWithoutAVehicleDoesBoth) {
  begin();
  gc->startSimulate(0.5f);
  EXPECT_TRUE(PlayerPersistentData::hintLaunchSeen());
  EXPECT_TRUE(PlayerPersistentData::hintPushSeen());
}

}  // namespace
}  // namespace tumble::test
