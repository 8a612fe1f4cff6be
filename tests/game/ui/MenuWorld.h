#pragma once
// The menu scene with the game's content and a stand-in menu music clip, for the menu's tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/MenuUIController.h"

namespace tumble::test {

struct MenuWorld {
  Engine engine;

  /// `own`: the player's own levels the content load adds.
  explicit MenuWorld(const OwnLevels& own = {}) {
    log::setStderr(false);
    Prefs::shared().deleteAll();
    ContentProblems problems;
    EXPECT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems, {}, own));
    // One second of quiet: the real loop is synthesised into the build folder.
    engine.resources().add<AudioClip>(
        "MenuMusic", std::make_shared<AudioClip>("MenuMusic", 8000, 1, std::vector<int16_t>(8000, 0)));
    registerMenuScene(engine);
    registerGameplayScene(engine);
  }
  ~MenuWorld() { log::setStderr(true); }

  /// Loads the menu scene and runs its first frames.
  MenuUIController& openMenu() {
    engine.scenes().load(kMenuScene);
    engine.runFrames(2);
    MenuUIController* menu = engine.scenes().findObjectOfType<MenuUIController>(true);
    EXPECT_TRUE(menu);
    return *menu;
  }
};

}  // namespace tumble::test
