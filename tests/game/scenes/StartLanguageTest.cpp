// One language per start, whatever the last start stored: the language button of the hw build,
// then a new start on the same saved progress; a folder last played under another channel; a start
// whose first scene is built before the start-up scene. Every text of the new start, on the
// advisory, the menu with its panels and lists, and the run, is of the start's language.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/TempDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/ButtonMgr.h"
#include "game/host/Health.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HealthScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/LanguageTexts.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/MenuUIController.h"

namespace tumble::test {
namespace {

/// Saved progress that a start before left in `folder`: "lang" holds `lang`.
void lastStartStored(const TempDir& folder, const char* lang) {
  Engine last;
  Prefs::shared().open(folder.path());
  PlayerPersistentData::lang(lang);
}

/// One start of the game on the saved progress in `folder`: a store build's host on `channel`
/// (empty: the desktop's test mode), a device of `system` language, the game's own scenes.
struct GameStart {
  Engine engine;
  LogCapture log;

  GameStart(const TempDir& folder, const std::string& channel, const std::string& system) {
    log::setStderr(false);
    Prefs::shared().open(folder.path());
    DesktopHostOptions options;
    options.channel = channel;
    options.noTestMode = !channel.empty();
    HostActivity::install(std::make_unique<DesktopHost>(options));
    SystemInfo::shared().overrideLanguage(system);
    ContentProblems problems;
    EXPECT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerGameplayScene(engine);
    registerMenuScene(engine);
    registerHealthScene(engine);
  }
  ~GameStart() { log::setStderr(true); }

  std::string scene() { return engine.scenes().active().name(); }
  /// From `first` (the scene the game opens on) through the advisory to the menu.
  void toMenu(const char* first = Health::kScene) {
    engine.scenes().load(first);
    for (int i = 0; i < 400 && !(scene() == kMenuScene && engine.scenes().findObjectOfType<MenuUIController>()); ++i)
      engine.runFrames(1);
    ASSERT_EQ(scene(), kMenuScene);
    engine.runFrames(2);
  }
  /// Every panel of every loaded scene shown, so each text is filled as it would be.
  void showEverything() {
    std::function<void(SceneObject&)> show = [&show](SceneObject& o) {
      o.setActive(true);
      for (size_t i = 0; i < o.transform().childCount(); ++i) show(o.transform().child(i).object());
    };
    for (Scene* s : engine.scenes().loaded())
      for (auto& root : s->roots()) show(*root);
    engine.runFrames(2);
  }
  /// The texts on screen that are not of this start's language, each with its label's name.
  std::vector<std::string> strangers() {
    std::vector<std::string> out;
    const LanguageTexts& texts = LanguageTexts::current();
    for (Label* label : engine.scenes().findObjectsOfType<Label>(true)) {
      std::string odd = texts.stranger(label->text());
      if (!odd.empty()) out.push_back("\"" + label->text() + "\" (" + label->object().name() + "): " + odd);
    }
    return out;
  }
  int missingKeys() const {
    int n = 0;
    for (const std::string& l : log.lines()) n += l.find("has no key") != std::string::npos;
    return n;
  }
};

void expectOneLanguage(GameStart& s, const char* pack, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(LanguageTexts::selectedPackCode(), pack);
  for (const std::string& odd : s.strangers()) ADD_FAILURE() << "not in " << pack << ": " << odd;
  EXPECT_EQ(s.missingKeys(), 0);
}

TEST(StartLanguage, TheHwLanguageButtonThenANewStartShowsEveryTextInTheNewStartsLanguage) {
  TempDir folder;
  {
    GameStart first(folder, "hw", "en");
    first.toMenu();
    expectOneLanguage(first, "zh", "the first start");
    ButtonMgr* toggle = nullptr;
    for (ButtonMgr* b : first.engine.scenes().findObjectsOfType<ButtonMgr>())
      if (b->name == BTN::LANG) toggle = b;
    ASSERT_TRUE(toggle) << "the hw build shows the language button";
    toggle->object().getComponent<Button>()->onClick.raise();
    first.engine.runFrames(1);
    EXPECT_EQ(PlayerPersistentData::lang(), "en");
    EXPECT_EQ(LocalizationManager::GetInstance().language, "en") << "the text table follows at once";
    EXPECT_EQ(LanguageTexts::selectedPackCode(), "zh") << "the pack stays for the rest of this start";
  }
  // The new start finds "en" stored; the start-up scene writes the channel's "zh" again, and no
  // screen keeps the English of the stored language.
  GameStart next(folder, "hw", "en");
  ASSERT_EQ(PlayerPersistentData::lang(), "en") << "what the button stored";
  next.toMenu();
  EXPECT_EQ(PlayerPersistentData::lang(), "zh");
  EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
  ASSERT_TRUE(GameFlowData::instance());
  EXPECT_EQ(GameFlowData::instance()->selectedLangpack->code(), "zh");
  next.showEverything();
  expectOneLanguage(next, "zh", "the menu and all its panels of the new start");
  MenuUIController* menu = next.engine.scenes().findObjectOfType<MenuUIController>(true);
  ASSERT_TRUE(menu);
  menu->ShowLevels();
  next.engine.runFrames(2);
  expectOneLanguage(next, "zh", "the level list");
  next.engine.scenes().load(kGameplayScene);
  next.engine.runFrames(5);
  next.showEverything();
  expectOneLanguage(next, "zh", "the run");
}

TEST(StartLanguage, AFolderLastPlayedUnderAnotherChannelStartsInTheLanguageOfThisOne) {
  struct Case {
    const char* stored;   // by the last start on this folder
    const char* channel;  // "": test mode
    const char* system;
    const char* lang;
    const char* pack;
  };
  for (Case c : {Case{"zh", "overseas", "de_DE.UTF-8", "en", "de"}, {"en", "vivo", "ru", "zh", "zh"},
                 {"en", "", "es", "zh", "zh"}, {"zh", "overseas", "es", "en", "es"}, {"en", "overseas", "fr", "en", "en"}}) {
    SCOPED_TRACE(std::string(c.channel) + " after " + c.stored + " on " + c.system);
    TempDir folder;
    lastStartStored(folder, c.stored);
    GameStart s(folder, c.channel, c.system);
    s.toMenu();
    EXPECT_EQ(PlayerPersistentData::lang(), c.lang);
    s.showEverything();
    expectOneLanguage(s, c.pack, "the menu");
    // The engine's own texts follow the text table: the pack's language where the table has it.
    const std::string* watch = LocalizationManager::GetInstance().GetValue("watchvideo");
    ASSERT_TRUE(watch);
    EXPECT_TRUE(LanguageTexts::current().belongs(*watch));
  }
}

TEST(StartLanguage, AFirstSceneBuiltBeforeTheStartUpSceneLeavesNoPackBehind) {
  TempDir folder;
  lastStartStored(folder, "en");
  GameStart s(folder, "hw", "en");
  s.toMenu(kMenuScene);  // the start-up hook puts the advisory first, then the menu comes again
  EXPECT_EQ(PlayerPersistentData::lang(), "zh");
  s.showEverything();
  expectOneLanguage(s, "zh", "the menu after the advisory");
  bool told = false;
  for (const std::string& l : s.log.lines()) told = told || l == "the language of this start is zh, its texts those of pack zh";
  EXPECT_TRUE(told) << "the log says the pack was chosen again";
}

}  // namespace
}  // namespace tumble::test
