// The motion trail, drawn: the same frame is drawn with and without the trail (time stopped in
// between), and the pixels that differ are the trail's. A doll thrown fast leaves a trail behind
// it; the same doll slowed down to its rest leaves none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GameRun.h"
#include "game/ragdoll/DollSpeedTrail.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"

namespace tumble::test {
namespace {

struct DollSpeedTrailTest : ::testing::Test {
  Engine engine;
  DollSpeedTrail* trail = nullptr;

  void SetUp() override {
    log::setStderr(false);
    Prefs::shared().deleteAll();
    RendererConfig c;
    c.width = 480;
    c.height = 270;
    ASSERT_TRUE(engine.service<Renderer>().open(c));
    ContentProblems problems;
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerGameplayScene(engine);
    engine.scenes().load(kGameplayScene);
    engine.runFrames(3);
    // Only the world is compared: the screens animate on real time, which goes on while game time
    // stands still.
    for (UIRoot* ui : engine.scenes().findObjectsOfType<UIRoot>()) ui->object().setActive(false);
    trail = engine.scenes().findObjectOfType<DollSpeedTrail>(true);
    ASSERT_TRUE(trail);
    ASSERT_TRUE(GameRun::current());
  }
  void TearDown() override {
    Time::setTimeScale(1);
    Prefs::shared().deleteAll();
    log::setStderr(true);
  }

  std::vector<Uint32> frame() {
    Renderer& r = engine.service<Renderer>();
    std::vector<Uint32> pixels(static_cast<size_t>(r.width()) * r.height());
    SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), r.width() * 4);
    return pixels;
  }
  /// Draws the frame as it stands with the trail and without it, and counts the pixels the trail
  /// changes clearly.
  int trailPixels() {
    Time::setTimeScale(0);
    engine.runFrames(1);
    std::vector<Uint32> with = frame();
    trail->setEnabled(false);
    engine.runFrames(1);
    std::vector<Uint32> without = frame();
    trail->setEnabled(true);
    Time::setTimeScale(1);
    int n = 0;
    for (size_t i = 0; i < with.size(); ++i)
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((with[i] >> shift) & 255) - static_cast<int>((without[i] >> shift) & 255)) > 12) {
          ++n;
          break;
        }
    return n;
  }
  bool runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine.runFrames(1);
    return done();
  }
};

TEST_F(DollSpeedTrailTest, AFastDollLeavesATrailAndASlowOneNone) {
  EXPECT_EQ(trailPixels(), 0) << "before the launch";
  GameRun::current()->startSimulate(1);
  ASSERT_TRUE(runUntil([&] { return trail->strength() > 0.9f; }, 120)) << "the thrown doll is fast";
  EXPECT_GT(trailPixels(), 300);

  // Slowed down: a quarter of a second after the trail's strength reached nothing, it has faded.
  int quiet = 0;
  ASSERT_TRUE(runUntil(
      [&] {
        quiet = trail->strength() < 0.01f ? quiet + 1 : 0;
        return quiet > 15 || !GameRun::current()->simulating();
      },
      900));
  ASSERT_TRUE(GameRun::current()->simulating()) << "the doll slowed down before the run ended";
  EXPECT_GT(trail->pointCount(), 0u) << "the trail still follows it";
  EXPECT_EQ(trailPixels(), 0);
}

}  // namespace
}  // namespace tumble::test
