/*
 * Starts the game as a given store build would, from the advisory scene to the menu, and checks
 * what the player then sees and what the buttons do. The helper installs a desktop host with the
 * build's options, loads the real content and registers the three scenes; each test then loads the
 * menu and runs frames until it is active. From there the tests find buttons by role, raise their
 * click events directly and read the effects from the host's recorded calls, the log and the
 * stored preferences.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/host/ButtonMgr.h"
#include "game/host/Health.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HealthScene.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/MusicManager.h"

namespace tumble::test {
namespace {

/// The real start: the advisory scene, then the menu, for one store build.
struct StartUp {
  Engine engine;
  DesktopHost* host = nullptr;

  explicit StartUp(DesktopHostOptions options) {
    log::setStderr(false);
    // The host is handed over to HostActivity, so `host` is a borrowed pointer, kept to read the
    // recorded calls. It is installed before any scene is registered or loaded.
    host = static_cast<DesktopHost*>(&HostActivity::install(std::make_unique<DesktopHost>(options)));
    ContentProblems problems;
    EXPECT_TRUE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems));
    registerGameplayScene(engine);
    registerMenuScene(engine);
    registerHealthScene(engine);
  }
  ~StartUp() { log::setStderr(true); }

  std::string scene() { return engine.scenes().active().name(); }
  // Null when the active scene has no Health component, so callers assert on it before use.
  SceneObject* advisory() {
    Health* h = engine.scenes().findObjectOfType<Health>(true);
    return h ? h->health.get() : nullptr;
  }
  /// The channel buttons by role, and whether each shows.
  std::map<BTN, SceneObject*> buttons() {
    // The map sorts by role, which fixes the order in which shown buttons are gathered later. Two
    // buttons with the same role would fall into one entry.
    std::map<BTN, SceneObject*> out;
    // The `true` brings in inactive objects as well; without them a hidden button would look like
    // a missing one.
    for (ButtonMgr* b : engine.scenes().findObjectsOfType<ButtonMgr>(true)) out[b->name] = &b->object();
    return out;
  }
};

// A missing object, a missing image and an image without an override all give "", so a caller that
// expects "" cannot tell them apart.
std::string overrideOf(SceneObject* o) {
  UIImage* image = o ? o->getComponent<UIImage>() : nullptr;
  return image && image->overrideSprite() ? image->overrideSprite()->name : "";
}

TEST(ChannelButtonsTest, EachStoreBuildShowsItsButtonsBadgeAndAdvisoryAndStartsInItsLanguage) {
  struct Case {
    const char* what;
    DesktopHostOptions options;
    // Listed in the order of the BTN values, because it is compared with a list gathered from a
    // sorted map.
    std::vector<BTN> shown;
    const char* badgePicture;  // "": the badge shows its text; nullptr: no badge
    // The picture expected on the AgeBt button; nullptr leaves it unchecked.
    const char* ageButtonPicture;
    bool advisory;
    const char* lang;
  };
  // Where options are given, REWARD shows just in the builds whose third option is "on". The
  // number picks the badge picture, as 12 gives "My/Textrues/12", while 18 shows the badge's text
  // instead.
  const std::vector<Case> cases = {
      {"test mode", {}, {BTN::EXIT, BTN::AGE}, "", nullptr, false, "zh"},
      {"overseas", {"overseas", -1, "on", true}, {BTN::REWARD, BTN::EXIT}, nullptr, nullptr, false, "en"},
      {"vivo 12", {"vivo", 12, "off", true}, {BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}, "My/Textrues/12", nullptr,
       true, "zh"},
      {"hw 16",
       {"hw", 16, "on", true},
       {BTN::REWARD, BTN::YINSI, BTN::EXIT, BTN::AGE, BTN::LANG, BTN::AgeBt},
       "My/Textrues/16",
       "My/Textrues/16",
       true,
       "zh"},
      {"hwiaa 18", {"hwiaa", 18, "off", true}, {BTN::YINSI, BTN::EXIT, BTN::AGE}, "", nullptr, true, "zh"},
      {"oppo 8", {"oppo", 8, "off", true}, {BTN::MOREGAME, BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}, "My/Textrues/8",
       nullptr, true, "zh"},
      {"hwedu 12", {"hwedu", 12, "off", true}, {BTN::YINSI, BTN::KEFU, BTN::EXIT, BTN::AGE}, "My/Textrues/12", nullptr,
       false, "zh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartUp game(c.options);
    // The overseas build must start in "en" even with "zh" stored, so the stored value is set
    // against it before the first scene loads.
    if (std::string(c.what) == "overseas") Prefs::shared().setString("lang", "zh");  // a toggle of an earlier run
    game.engine.scenes().load(kMenuScene);  // whichever scene comes first, the hook puts the advisory first
    game.engine.runFrames(2);
    ASSERT_EQ(game.scene(), Health::kScene);
    game.engine.runFrames(1);  // the advisory scene's first frame
    EXPECT_EQ(PlayerPersistentData::lang().value_or("<none>"), c.lang);
    if (c.advisory) {
      ASSERT_TRUE(game.advisory());
      EXPECT_TRUE(game.advisory()->activeSelf());
      // With the frame before, 173 frames or about 2.88 s have passed, just short of the 3 s. The
      // 8 further frames make 181, about 3.02 s, just past it.
      game.engine.runFrames(172);  // 2.9 s on
      EXPECT_EQ(game.scene(), Health::kScene) << "the advisory shows for 3 s";
      game.engine.runFrames(8);
    }
    EXPECT_EQ(game.scene(), kMenuScene) << (c.advisory ? "after 3 s" : "at once, without the advisory");
    game.engine.runFrames(2);
    // Still the menu two frames on, so the hook that put the advisory first does not send the
    // player back to it.
    ASSERT_EQ(game.scene(), kMenuScene);

    std::vector<BTN> shown;
    auto buttons = game.buttons();
    EXPECT_EQ(buttons.size(), 8u) << "every role has its button in the menu";
    for (auto [role, o] : buttons)
      if (o->activeSelf()) shown.push_back(role);
    EXPECT_EQ(shown, c.shown);
    // Indexing adds a null entry for an absent role, hence the null check that follows.
    SceneObject* badge = buttons[BTN::AGE];
    if (c.badgePicture && badge) {
      SceneObject* img = badge->find("img");
      SceneObject* text = badge->find("Text");
      ASSERT_TRUE(img && text);
      // The first character tells an empty name from a picture's path, so exactly one of picture
      // and text is expected to show.
      EXPECT_EQ(img->activeSelf(), *c.badgePicture != 0);
      EXPECT_EQ(text->activeSelf(), *c.badgePicture == 0);
      EXPECT_EQ(overrideOf(img), c.badgePicture);
    }
    if (c.ageButtonPicture) {
      EXPECT_EQ(overrideOf(buttons[BTN::AgeBt]), c.ageButtonPicture);
    }
  }
}

TEST(ChannelButtonsTest, TheActionsGoToTheHost) {
  StartUp game({"oppo", 8, "on", true, 0});
  game.engine.scenes().load(kMenuScene);
  // 200 frames are about 3.3 s, enough to get past this build's 3 s advisory.
  game.engine.runFrames(200);
  ASSERT_EQ(game.scene(), kMenuScene);
  auto buttons = game.buttons();
  // Raises the click event without going through touch input, so a hidden button can be tapped
  // too. A role without a button throws at `at`.
  auto tap = [&](BTN role) { buttons.at(role)->getComponent<Button>()->onClick.raise(); };
  LogCapture log;
  tap(BTN::KEFU);
  tap(BTN::YINSI);
  tap(BTN::MOREGAME);
  tap(BTN::AGE);
  tap(BTN::REWARD);
  game.engine.runFrames(1);
  std::vector<std::string> calls;
  for (const HostCall& call : game.host->calls())
    if (call.name != "getChannel" && call.name != "getAge" && call.name != "getReward" && call.name != "changeState")
      calls.push_back(call.name + (call.argument.empty() ? "" : " " + call.argument));
  // The test reward's watched video gives nothing; its tip says so.
  const std::string thanks = "showTip " + selectedLangpack().text(ButtonMgr::kNoPrizeKey);
  EXPECT_EQ(calls, (std::vector<std::string>{"showTip 客服qq：800012345", "clickYS", "moreGame", "clickAge", "openVideo",
                                             thanks}));
  EXPECT_NE(thanks, "showTip ");
  EXPECT_TRUE(log.contains(ButtonMgr::kRewardLog)) << "the watched video's grant logs";

  // The language toggle: zh becomes en, anything else zh.
  PlayerPersistentData::lang("zh");
  tap(BTN::LANG);
  EXPECT_EQ(PlayerPersistentData::lang(), "en");
  tap(BTN::LANG);
  EXPECT_EQ(PlayerPersistentData::lang(), "zh");

  // Comes last because it asks the engine to quit.
  tap(BTN::EXIT);
  EXPECT_TRUE(game.engine.quitRequested()) << "exit leaves the desktop game";
}

TEST(ChannelButtonsTest, TheMusicSwitchFollowsTheStoredValueAndStoresOneWhenThereIsNone) {
  StartUp game({});
  game.engine.scenes().load(kMenuScene);
  game.engine.runFrames(4);
  MusicManager* music = game.engine.scenes().findObjectOfType<MusicManager>(true);
  ASSERT_TRUE(music && music->music_on && music->music_off);
  // The default of -1 tells a stored 1 from a missing key.
  EXPECT_EQ(Prefs::shared().getInt("music", -1), 1) << "stored on creation when absent";
  struct Case {
    int stored;
    float volume;
    bool on, off;
  };
  // 7 reads as off and -3 as on, so the switch does not simply test for zero. Each value is
  // written straight to the preferences, and one frame is enough for volume and looks to follow.
  for (Case c : {Case{0, 0, false, true}, Case{7, 0, false, true}, Case{1, 1, true, false}, Case{-3, 1, true, false}}) {
    Prefs::shared().setInt("music", c.stored);
    game.engine.runFrames(1);
    EXPECT_EQ(AudioListener::volume(), c.volume) << c.stored;
    EXPECT_EQ(music->music_on->activeSelf(), c.on) << c.stored;
    EXPECT_EQ(music->music_off->activeSelf(), c.off) << c.stored;
  }
  music->music_on->getComponent<Button>()->onClick.raise();
  EXPECT_EQ(Prefs::shared().getInt("music"), 0) << "the on look's tap switches the music off";
  // Lets the switch take up the stored 0 before the off look is tapped.
  game.engine.runFrames(1);
  music->music_off->getComponent<Button>()->onClick.raise();
  EXPECT_EQ(Prefs::shared().getInt("music"), 1);
}

}  // namespace
}  // namespace tumble::test
