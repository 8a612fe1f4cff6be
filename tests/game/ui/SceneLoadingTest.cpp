// Scene loading: the loader's cover and its bar over the real asynchronous load, the slowed start
// of the next scene, the scene-change cover with its picture and 25 steps, the "Main" rule, the
// coin counter restarted, and the way back from a run to the list or the main menu.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/Widget.h"
#include "game/run/GameController.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/LoadUIAsync.h"
#include "game/ui/LoadingShow.h"
#include "game/ui/ShopCoinUI.h"
#include "MenuWorld.h"

namespace tumble::test {
namespace {

// Needs openMenu() first, as the cover comes with the menu scene.
LoadingShow& sceneChangeCover(MenuWorld& world) {
  LoadingShow* show = world.engine.scenes().findObjectOfType<LoadingShow>(true);
  EXPECT_TRUE(show);
  return *show;
}

TEST(SceneLoading, TheCoverShowsAtOnceItsBarFollowsTheLoadAndTheNextSceneStartsAtATenthOfTheSpeed) {
  MenuWorld world;
  MenuUIController& menu = world.openMenu();
  LoadUIAsync* loader = LoadUIAsync::instance();
  ASSERT_TRUE(loader && loader->mask && loader->sprProg);
  EXPECT_FALSE(loader->mask->activeSelf());
  menu.ShowLevels();
  menu.lstLevelItem.front()->clickItem();  // level 0, owned
  EXPECT_TRUE(loader->mask->activeSelf()) << "before the next frame";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  ASSERT_TRUE(loader->loading());
  // Shares ownership of the load, so its state can still be read after the loader has let go of
  // it.
  std::shared_ptr<AsyncLoad> load = loader->loading();

  int frames = 0;
  // Below any width, so a first frame with an empty bar still counts as growth.
  float last = -1;
  while (!load->isDone && frames < 200) {
    // The bar shows the progress as the frame runs; the load advances at the frame's end.
    float before = load->progress;
    world.engine.runFrames(1);
    ++frames;
    // On the frame that finishes the load the scene has already changed, so the checks for the
    // menu scene below would no longer hold.
    if (load->isDone) break;
    float width = loader->sprProg->size.x;
    // The width is a whole number made from the progress before the frame, with halves going to
    // the even neighbour.
    EXPECT_FLOAT_EQ(width, static_cast<float>(math::roundToEven(before * LoadUIAsync::kBarWidth)));
    EXPECT_GT(width, last) << "the bar grows every frame of the load";
    last = width;
    EXPECT_TRUE(loader->mask->activeSelf());
    EXPECT_EQ(world.engine.scenes().active().name(), kMenuScene);
  }
  // Tells a finished load from a loop that ran into its limit of 200 frames.
  ASSERT_TRUE(load->isDone);
  EXPECT_GT(frames, 10) << "the shop pictures are made one a frame on the way";
  EXPECT_GT(last, LoadUIAsync::kBarWidth * 0.9);
  EXPECT_EQ(world.engine.scenes().active().name(), kGameplayScene);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f) << "the new scene starts slowed until it sets its own speed";
  // The loader sees the finished load one frame later, so the cover still hides the new scene's
  // first moment.
  world.engine.runFrames(1);
  EXPECT_FALSE(loader->mask->activeSelf()) << "hidden on the frame the load is seen done";
  EXPECT_EQ(LoadUIAsync::instance(), loader) << "one loader for the whole process";
}

TEST(SceneLoading, TheSceneChangeCoverRunsTwentyFiveStepsOnceForEachNewSceneButNeverForMain) {
  MenuWorld world;
  // Empty scenes are enough, since the cover goes by the scene's name.
  world.engine.scenes().registerScene("Main", [](Scene&) {});
  world.engine.scenes().registerScene("Other", [](Scene&) {});
  world.openMenu();
  LoadingShow& show = sceneChangeCover(world);
  ASSERT_TRUE(show.objectToActivate && show.progressBar);
  EXPECT_FALSE(show.objectToActivate->activeSelf()) << "no cover for the first scene";
  EXPECT_EQ(show.nowLevel, kMenuScene);

  world.engine.scenes().load("Main");
  world.engine.runFrames(3);
  EXPECT_FALSE(show.objectToActivate->activeSelf());
  // The remembered name stays on the menu, so the change to "Other" is compared with the menu and
  // not with "Main".
  EXPECT_EQ(show.nowLevel, kMenuScene) << "Main is passed over";

  world.engine.scenes().load("Other");
  // Normal speed makes the frame count below exact.
  Time::setTimeScale(1);
  world.engine.runFrames(1);  // the scene changes at the end of the frame
  EXPECT_FALSE(show.objectToActivate->activeSelf());
  world.engine.runFrames(1);
  ASSERT_TRUE(show.objectToActivate->activeSelf()) << "on the first frame of the new scene";
  EXPECT_EQ(show.nowLevel, "Other");
  std::vector<float> shown{show.progressBar->value()};
  int frames = 0;
  while (show.objectToActivate->activeSelf() && frames < 300) {
    world.engine.runFrames(1);
    ++frames;
    // Keeps only changes: the 0 at the start, 24 values from 0.04 to 0.96 and the 0 at the end
    // make 26.
    if (show.progressBar->value() != shown.back()) shown.push_back(show.progressBar->value());
  }
  ASSERT_EQ(shown.size(), 26u) << "0, 0.04, ..., 0.96, then back to 0 as it hides";
  EXPECT_FLOAT_EQ(shown[24], 0.96f);
  EXPECT_EQ(shown.back(), 0.0f);
  // 25 steps of 0.03 s (two frames of 1/60 s each) and half a second more.
  EXPECT_EQ(frames, 25 * 2 + 30);
  world.engine.runFrames(5);
  EXPECT_FALSE(show.objectToActivate->activeSelf()) << "once per change";
}

TEST(SceneLoading, EachCoverShowsOneOfItsPicturesEachEquallyLikely) {
  MenuWorld world;
  world.openMenu();
  LoadingShow& show = sceneChangeCover(world);
  EXPECT_EQ(show.randomSprites.size(), 12u) << "the levels' pictures";
  std::map<int, int> drawn;
  // Replaces the levels' pictures by three that count how often they are asked for. The list holds
  // functions, called when a cover draws its picture.
  show.randomSprites.clear();
  for (int i = 0; i < 3; ++i)
    show.randomSprites.push_back([&drawn, i] {
      ++drawn[i];
      return nullptr;
    });
  // A fixed seed gives the same draws in each run of the test.
  Random::ui().setSeed(7);
  // Kept to prove afterwards that covers draw from the interface's generator and leave the shared
  // one untouched.
  const Random::State runs = Random::shared().state();
  constexpr int kCovers = 600;
  // No frames run in between, so each call starts a cover while the last is still up, and still
  // draws once.
  for (int n = 0; n < kCovers; ++n) show.ActivateAndHideWithProgress();
  EXPECT_EQ(Random::shared().state(), runs) << "a cover draws nothing from the generator a replay restores";
  ASSERT_EQ(drawn.size(), 3u);
  // 200 are expected for each picture. The spread of such a count is about 11.5, so 45 is nearly
  // four times that.
  for (auto [picture, times] : drawn) EXPECT_NEAR(times, kCovers / 3, 45) << "picture " << picture;
}

/// Counts the times its object is enabled.
struct EnableCounter : Behaviour {
  int enabled = 0;
  void onEnable() override { ++enabled; }
};

TEST(SceneLoading, EveryLoadRestartsTheCoinCounter) {
  MenuWorld world;
  world.openMenu();
  SceneObject* counter = world.engine.scenes().findWithTag(ShopCoinUI::kTag);
  ASSERT_TRUE(counter);
  EnableCounter& count = counter->addComponent<EnableCounter>();
  // Read after the component is added, so an enabling at that moment is not counted as the load's.
  int before = count.enabled;
  // The counter outlives the load, so `count` stays valid. One more enabling means it was switched
  // off and on again.
  world.engine.scenes().load(kMenuScene);
  world.engine.runFrames(1);
  EXPECT_EQ(count.enabled, before + 1);
  EXPECT_TRUE(counter->activeSelf());
}

TEST(SceneLoading, LeavingARunForTheLevelsOpensTheListAndForTheMenuTheMainMenu) {
  for (bool toLevels : {true, false}) {
    // A new world for each way back, so the panel opened in the first pass cannot show up in the
    // second.
    MenuWorld world;
    MenuUIController& menu = world.openMenu();
    menu.ShowLevels();
    menu.lstLevelItem.front()->clickItem();
    // Time for the load to finish and the run to begin; the controller looked up next exists only
    // then.
    world.engine.runFrames(60);
    GameController* gc = GameController::instance();
    ASSERT_TRUE(gc);
    if (toLevels)
      gc->toLevels();
    else
      gc->toMenu();
    EXPECT_TRUE(LoadUIAsync::instance()->mask->activeSelf());
    world.engine.runFrames(5);
    ASSERT_EQ(world.engine.scenes().active().name(), kMenuScene);
    MenuUIController& back = *world.engine.scenes().findObjectOfType<MenuUIController>(true);
    EXPECT_EQ(back.levelPanel->activeSelf(), toLevels);
    EXPECT_EQ(back.menuPanel->activeSelf(), !toLevels);
    // The list is filled when it is opened, so on the way to the main menu it has no items yet.
    EXPECT_EQ(back.lstLevelItem.size(), toLevels ? 12u : 0u);
  }
}

}  // namespace
}  // namespace tumble::test
