// The pose selector names the pose the doll holds, in the player's language, and follows the arrows.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Label.h"
#include "game/core/GameRun.h"
#include "game/ragdoll/Doll.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/ui/PoseName.h"

namespace tumble::test {
namespace {

// Starts from empty preferences and loads the real content and gameplay scene in play(), so the
// names checked are those of the shipped language packs.
struct PoseNameTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    log::setStderr(false);
    Prefs::shared().deleteAll();
  }
  void TearDown() override {
    // Removes the language that play() saved, so it does not carry over into the next test.
    Prefs::shared().deleteAll();
    log::setStderr(true);
  }
  void play(const char* lang, const char* system) {
    // Both languages are set before the content is loaded. The saved one wins over the system's:
    // "zh" on an "en" system gives Chinese names.
    Prefs::shared().setString("lang", lang);
    SystemInfo::shared().overrideLanguage(system);
    ContentProblems problems;
    // A failed ASSERT leaves play() but not the test that called it.
    ASSERT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerGameplayScene(engine);
    engine.scenes().load(kGameplayScene);
    engine.runFrames(3);
  }
  std::string shown() {
    PoseName* name = engine.scenes().findObjectOfType<PoseName>(true);
    return name && name->getComponent<Label>() ? name->getComponent<Label>()->text() : "(no pose name)";
  }
  // Does what the arrow does, then runs a frame so the label can follow. It needs a run with a
  // doll, so play() comes first.
  void next() {
    GameRun::current()->currentDoll->nextPose();
    engine.runFrames(1);
  }
};

TEST_F(PoseNameTest, TheStandingDollsThreePosesAreNamedInTurnAndTheArrowWrapsAround) {
  play("en", "en");
  ASSERT_TRUE(GameRun::current() && GameRun::current()->currentDoll);
  EXPECT_EQ(shown(), "Standing");
  next();
  EXPECT_EQ(shown(), "Crouching");
  next();
  EXPECT_EQ(shown(), "Arms up");
  // The third step leads from the last pose back to the first.
  next();
  EXPECT_EQ(shown(), "Standing");
}

TEST_F(PoseNameTest, TheNameIsInThePlayersLanguage) {
  play("zh", "en");
  EXPECT_EQ(shown(), "站立");
  next();
  EXPECT_EQ(shown(), "下蹲");
}

}  // namespace
}  // namespace tumble::test
