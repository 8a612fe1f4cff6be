// The window the player sees, under a private X server: real mouse and keyboard events, real
// clock, the accelerated renderer (Mesa's software OpenGL here), captures of the screen.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>
#include <vector>

#include "XSession.h"
#include "e2e/RunTumble.h"

namespace tumble::test {
namespace {

bool greenish(Rgb p) { return p.g > p.r + 50 && p.g > p.b + 40; }
bool titleLetter(Rgb p) { return p.r > 200 && ((p.g > 170 && p.b < 130) || (p.g < 130 && p.b > 80)); }

int countWhere(const Capture& c, int x0, int y0, int x1, int y1, bool (*pick)(Rgb)) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(c.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(c.width, x1); ++x) n += pick(c.at(x, y)) ? 1 : 0;
  return n;
}

/// The centre of the largest run of greenish pixels in the lower half: the menu's Play button.
std::optional<std::pair<int, int>> playButton(const Capture& c) {
  long sx = 0, sy = 0, n = 0;
  // The middle third only: Play sits between Achievements and Shop.
  for (int y = c.height / 2; y < c.height; ++y)
    for (int x = c.width / 3; x < c.width * 2 / 3; ++x)
      if (greenish(c.at(x, y))) {
        sx += x;
        sy += y;
        ++n;
      }
  if (n < 500) return std::nullopt;
  return std::pair{static_cast<int>(sx / n), static_cast<int>(sy / n)};
}

// The power bar left of the Launch button in a 1280x720 window: its dark frame shows while a run
// waits for its launch, filled orange from the left while it swings, and it goes at the launch.
bool barDark(Rgb p) { return p.r < 60 && p.g < 60 && p.b < 70; }
bool barFill(Rgb p) { return p.r > 200 && p.g > 60 && p.g < 200 && p.b < 90; }
int barPixels(const Capture& c, bool (*pick)(Rgb)) { return countWhere(c, 372, 640, 788, 670, pick); }
bool barShown(const Capture& c) { return barPixels(c, barDark) + barPixels(c, barFill) > 8000; }
/// Filled a sixth of the way or more: a launch now is no launch at no power.
bool barSwinging(const Capture& c) { return barPixels(c, barFill) > 2000; }
bool barGone(const Capture& c) { return barPixels(c, barDark) + barPixels(c, barFill) < 500; }

// Larger than the biggest window the tests ask for, so the window manager need not shrink it.
constexpr std::pair<int, int> kScreen{2560, 1440};

double meanBrightness(const Capture& c, int x0, int y0, int x1, int y1) {
  double sum = 0;
  long n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Rgb p = c.at(x, y);
      sum += (p.r + p.g + p.b) / 3.0;
      ++n;
    }
  return n ? sum / n : 0;
}

/// The main menu with no panel over it: the title, the Play button and the open sky between them
/// (a panel or its dimmer darkens the middle).
bool menuShown(const Capture& c) {
  return countWhere(c, 0, 0, c.width, c.height / 3, titleLetter) > 1500 && playButton(c).has_value() &&
         meanBrightness(c, c.width * 3 / 10, c.height * 7 / 20, c.width * 7 / 10, c.height * 6 / 10) > 140;
}

struct GameWindowTest : ::testing::Test {
  Xvfb x;
  TempDir data{"window"};
  pid_t game = -1;
  std::string window;

  void SetUp() override {
    std::string why;
    if (!x.start(kScreen.first, kScreen.second, why))
      GTEST_SKIP() << "the window tests need a private X server: " << why;
  }
  void TearDown() override { stop(game); }

  std::filesystem::path logFile() const { return data.path / "log.txt"; }
  std::string log() const {
    std::ifstream in(logFile());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t logCount(const std::string& text) const {
    std::string l = log();
    size_t n = 0;
    for (size_t at = l.find(text); at != std::string::npos; at = l.find(text, at + 1)) ++n;
    return n;
  }
  bool waitLog(const std::string& text, size_t times = 1, double seconds = 60) {
    return waitFor([&] { return logCount(text) >= times; }, seconds);
  }

  /// Starts the game with `args` and waits for its window.
  void open(std::vector<std::string> args) {
    std::vector<std::string> argv{tumbleExecutable().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    // Today's daily reward is collected, so its panel does not open over the menu by itself.
    dailyRewardCollected(data.path);
    for (std::string a : {std::string("--data-dir"), data.path.string(), std::string("--log"), logFile().string(),
                          std::string("--date"), std::string("2027-01-05")})
      argv.push_back(a);
    game =
        spawn(argv, {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null",
               // In the sanitizer build the window's system libraries (D-Bus, the GL driver) leave
               // allocations the leak checker reports at exit; the game's own code is leak-checked by
               // the other tests.
               "ASAN_OPTIONS=detect_leaks=0"},
              data.path / "terminal.txt");
    ASSERT_GT(game, 0);
    ASSERT_TRUE(waitFor(
        [&] {
          window = x.x("xdotool search --pid " + std::to_string(game) + " --name '^Tumble$'");
          window = window.substr(0, window.find('\n'));
          return !window.empty();
        },
        30))
        << "no window named Tumble";
    x.x("xdotool windowfocus --sync " + window);
  }
  std::optional<Capture> shot() {
    std::filesystem::path f = data.path / "shot.xwd";
    x.x("xwd -silent -id " + window + " > '" + f.string() + "'");
    return readXwd(f);
  }
  /// Waits for a capture that `ok` accepts, and returns it.
  std::optional<Capture> waitScreen(const std::function<bool(const Capture&)>& ok, double seconds = 30) {
    std::optional<Capture> last;
    waitFor(
        [&] {
          last = shot();
          return last && ok(*last);
        },
        seconds);
    return last && ok(*last) ? last : std::nullopt;
  }
  void click(int px, int py) {
    x.x("xdotool mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py) + " click 1");
  }
  void key(const std::string& name) { x.x("xdotool key --clearmodifiers " + name); }
  std::pair<int, int> windowSize() {
    std::string info = x.x("xwininfo -id " + window);
    auto field = [&](const std::string& name) {
      size_t at = info.find(name);
      return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + name.size());
    };
    return {field("Width: "), field("Height: ")};
  }
  /// Waits for the menu, closing with Escape any popup that opened over it meanwhile (a gift
  /// popup comes every half minute of game time, and a slow machine reaches that in a test).
  std::optional<Capture> waitMenu(const std::function<bool(const Capture&)>& extra = nullptr) {
    std::optional<Capture> found;
    for (int attempt = 0; attempt < 12 && !found; ++attempt) {
      found = waitScreen([&](const Capture& c) { return menuShown(c) && (!extra || extra(c)); }, 5);
      if (found) break;
      // The keys go to the focused window: make sure it is ours before closing a popup.
      x.x("xdotool windowactivate --sync " + window);
      key("Escape");
    }
    return found;
  }
  std::string stored(const std::string& keyName) {
    Result r = runTumble("prefs get " + keyName + " --data-dir " + data.arg());
    return r.out.substr(0, r.out.find('\n'));
  }
  /// Waits for the end screen to have paid the run's coins into the store, on top of the first
  /// launch's 20000 (a run that scores pays at least a coin).
  bool waitPaid(double seconds = 30) {
    return waitFor(
        [&] {
          std::string coin = stored("Coin");
          return !coin.empty() && std::isdigit(static_cast<unsigned char>(coin[0])) && std::stoll(coin) > 20000;
        },
        seconds);
  }
};

// From the menu to a run and back, as a player with a mouse does it: Play opens the level list,
// the first level starts, two clicks on Launch swing the bar and let go, Escape pauses and
// resumes, the end screen pays, and Escape leaves for the menu.
TEST_F(GameWindowTest, MenuLevelListARunWithTheMousePauseEndScreenAndBack) {
  open({"--size", "1280x720"});
  std::optional<Capture> menu = waitMenu();
  ASSERT_TRUE(menu) << "the menu with its title and Play button";
  auto [px, py] = *playButton(*menu);
  double before = meanBrightness(*menu, 300, 250, 980, 500);
  click(px, py);
  std::optional<Capture> list =
      waitScreen([&](const Capture& c) { return meanBrightness(c, 300, 250, 980, 500) < before - 40; });
  ASSERT_TRUE(list) << "the level list's panel covers the middle of the menu";

  click(265, 280);  // the first level's picture
  ASSERT_TRUE(waitLog("changeState2")) << "the gameplay scene started";
  ASSERT_TRUE(waitScreen([](const Capture& c) { return countWhere(c, 820, 610, 1000, 700, greenish) > 2000; }))
      << "the Launch button";
  click(910, 654);
  ASSERT_TRUE(waitScreen(barSwinging)) << "the first click swings the power bar";
  click(910, 654);
  ASSERT_TRUE(waitScreen(barGone)) << "the second launched";

  key("Escape");
  ASSERT_TRUE(waitLog("changeState6")) << "paused";
  key("Escape");  // resumed: the run goes on to its end
  ASSERT_TRUE(waitLog("changeState3", 1, 120)) << "the run ended on the end screen";
  EXPECT_TRUE(waitPaid()) << "the end screen paid: Coin is " << stored("Coin");

  key("Escape");
  EXPECT_TRUE(waitMenu()) << "back at the menu";
}

// The interface scales with the window: at 800x600 and at 1920x1080 the Play button is inside the
// window, and a click on it still opens the level list.
TEST_F(GameWindowTest, AResizedWindowKeepsTheInterfaceInsideAndClickable) {
  open({"--size", "1280x720"});
  ASSERT_TRUE(waitMenu());
  for (auto [w, h] : {std::pair{800, 600}, std::pair{1920, 1080}}) {
    x.x("xdotool windowsize --sync " + window + " " + std::to_string(w) + " " + std::to_string(h));
    std::optional<Capture> menu = waitMenu([&](const Capture& c) { return c.width == w && c.height == h; });
    ASSERT_TRUE(menu) << w << "x" << h << ": the menu fits the window";
    auto [px, py] = *playButton(*menu);
    double before = meanBrightness(*menu, w / 4, h / 3, w * 3 / 4, h * 2 / 3);
    click(px, py);
    double after = before;
    EXPECT_TRUE(waitScreen([&](const Capture& c) {
      after = meanBrightness(c, w / 4, h / 3, w * 3 / 4, h * 2 / 3);
      return after < before - 40;
    })) << w
        << "x" << h << ": Play at " << px << "," << py << " opened the level list (brightness " << before << " to "
        << after << ")";
    key("Escape");
    ASSERT_TRUE(waitMenu()) << "Escape closed the level list";
  }
}

// F11 fills the screen and gives the window back; the game opens next time as it was closed.
TEST_F(GameWindowTest, F11TogglesFullScreenAndTheWindowIsRememberedInTheStore) {
  open({});
  ASSERT_TRUE(waitMenu());
  key("F11");
  EXPECT_TRUE(waitFor([&] { return windowSize() == kScreen; }, 20)) << "full screen";
  key("F11");
  EXPECT_TRUE(waitFor([&] { return windowSize() == std::pair{1280, 720}; }, 20)) << "the window again";
  x.x("xdotool windowsize --sync " + window + " 1024 640");
  ASSERT_TRUE(waitFor([&] { return windowSize() == std::pair{1024, 640}; }, 20));
  EXPECT_EQ(stop(game), 0) << "the game quits cleanly on a close request";
  game = -1;
  EXPECT_EQ(stored("windowWidth"), "1024");
  EXPECT_EQ(stored("windowHeight"), "640");
  EXPECT_EQ(stored("fullscreen"), "0");

  open({});
  EXPECT_TRUE(waitFor([&] { return windowSize() == std::pair{1024, 640}; }, 20)) << "reopened at its last size";
  // The icon is set just after the window appears: on a loaded machine the first look can come between.
  std::string title;
  EXPECT_TRUE(waitFor(
      [&] {
        title = x.x("xprop -id " + window + " WM_NAME _NET_WM_ICON");
        return title.find("Icon (64 x 64)") != std::string::npos;
      },
      20))
      << "the game's own icon: " << title;
  EXPECT_NE(title.find("\"Tumble\""), std::string::npos) << title;
}

// The keyboard plays a run: Space twice swings and launches, Enter plays again from the end screen.
TEST_F(GameWindowTest, SpaceLaunchesAndEnterPlaysAgainFromTheEndScreen) {
  open({"play", "--level", "0", "--stats"});
  ASSERT_TRUE(waitLog("changeState2"));
  ASSERT_TRUE(waitScreen([](const Capture& c) { return countWhere(c, 820, 610, 1000, 700, greenish) > 2000; }));
  key("space");
  ASSERT_TRUE(waitScreen(barSwinging)) << "Space swings the power bar";
  key("space");
  ASSERT_TRUE(waitScreen(barGone)) << "and launches";
  ASSERT_TRUE(waitLog("changeState3", 1, 120)) << "the run ended";
  EXPECT_TRUE(waitPaid()) << "the end screen paid: Coin is " << stored("Coin");
  // Enter restarts once the end screen's button shows: until the new run's bar is there.
  bool ready = false;
  for (int attempt = 0; attempt < 10 && !ready; ++attempt) {
    key("Return");
    ready = waitScreen(barShown, 3).has_value();
  }
  ASSERT_TRUE(ready) << "a new run waits for its launch";
  key("space");
  EXPECT_TRUE(waitScreen(barSwinging)) << "its bar swinging";
  EXPECT_EQ(stop(game), 0);
  game = -1;
  std::ifstream in(data.path / "terminal.txt");
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_NE(s.str().find("frame time median: "), std::string::npos) << "--stats: " << s.str();
  EXPECT_NE(s.str().find("peak memory: "), std::string::npos);
  EXPECT_EQ(s.str().find("changeState"), std::string::npos) << "no diagnostic line on the terminal";
}

// The hw build's language button stores English; the game closed and started again on the same
// saved progress writes the channel's Chinese at its start, and its menu shows the captions of the
// first start again, not the English the button stored.
TEST_F(GameWindowTest, TheLanguageButtonThenANewStartShowsTheMenuInTheChannelsLanguage) {
  auto captionInk = [](const Capture& c) {
    std::vector<int> out;
    // Achievements, Play and Shop along the bottom, the offers down the right.
    for (auto [x0, y0, x1, y1] : {std::tuple{200, 600, 440, 680}, {480, 600, 800, 680}, {840, 600, 1080, 680},
                                  {1045, 200, 1255, 530}})
      out.push_back(countWhere(c, x0, y0, x1, y1, [](Rgb p) { return p.r > 220 && p.g > 220 && p.b > 220; }));
    return out;
  };
  open({"--size", "1280x720", "--channel", "hw", "--no-test-mode"});
  std::optional<Capture> first = waitMenu();
  ASSERT_TRUE(first) << "the menu after the advisory";
  std::vector<int> chinese = captionInk(*first);
  click(917, 57);  // 中/EN, top right
  ASSERT_TRUE(waitFor([&] { return stored("lang") == "en"; }, 20)) << "the button stored English";
  EXPECT_EQ(stop(game), 0);
  game = -1;

  open({"--size", "1280x720", "--channel", "hw", "--no-test-mode"});
  std::optional<Capture> next = waitMenu();
  ASSERT_TRUE(next);
  EXPECT_EQ(stored("lang"), "zh");
  std::vector<int> shown = captionInk(*next);
  for (size_t i = 0; i < chinese.size(); ++i)
    EXPECT_NEAR(shown[i], chinese[i], chinese[i] * 0.15 + 20) << "caption group " << i << " as at the first start";
  EXPECT_EQ(log().find("has no key"), std::string::npos);
  EXPECT_NE(log().find("the language of this start is zh"), std::string::npos) << log();
}

/// The focus ring's bright colour, as drawn over the focused button.
bool focusRing(Rgb p) { return p.r > 240 && p.g > 195 && p.g < 230 && p.b < 60; }

// A gamepad in the real window, through SDL's virtual joystick (a scripted pad): the D-pad and A
// go from the menu through the level list into a run, A charges and launches, Start pauses and B
// resumes; the end screen pays. Then the real keyboard: Tab shows the focus ring on the end screen.
TEST_F(GameWindowTest, APadPlaysFromTheMenuToTheEndScreenAndTabShowsTheFocusRing) {
  std::filesystem::path pad = data.path / "pad.in";
  std::ofstream(pad) << "60 pad dpdown\n70 pad a\n100 pad dpleft\n110 pad a\n"
                        "240 pad a\n270 pad a\n340 pad start\n370 pad b\n";
  open({"--size", "1280x720", "--input", pad.string()});
  ASSERT_TRUE(waitLog("gamepads: Scripted gamepad connected")) << log();
  ASSERT_TRUE(waitLog("down false")) << "launched with the pad:\n" << log();
  ASSERT_TRUE(waitLog("changeState6")) << "Start paused the run";
  ASSERT_TRUE(waitPaid(60)) << "B resumed it and the end screen paid:\n" << log();
  std::optional<Capture> before = shot();
  ASSERT_TRUE(before);
  EXPECT_LT(countWhere(*before, 0, 0, before->width, before->height, focusRing), 200) << "no focus before a key";
  x.x("xdotool windowactivate --sync " + window);
  key("Tab");
  std::optional<Capture> ring = waitScreen(
      [&](const Capture& c) { return countWhere(c, 0, 0, c.width, c.height, focusRing) > 600; }, 10);
  EXPECT_TRUE(ring) << "Tab showed the ring around a button of the end screen";
}

}  // namespace
}  // namespace tumble::test

namespace tumble::test {
namespace {

// From the menu's level list to a run's end screen, then its Replay button: the replay shows the
// run that was played, and the file it leaves plays headless to the same tally.
TEST_F(GameWindowTest, TheEndScreensReplayOfARunStartedFromTheLevelListShowsThatRun) {
  open({"--size", "1280x720"});
  std::optional<Capture> menu = waitMenu();
  ASSERT_TRUE(menu);
  auto [px, py] = *playButton(*menu);
  double before = meanBrightness(*menu, 300, 250, 980, 500);
  click(px, py);
  ASSERT_TRUE(waitScreen([&](const Capture& c) { return meanBrightness(c, 300, 250, 980, 500) < before - 40; }));
  click(265, 280);  // the first level's picture
  ASSERT_TRUE(waitLog("changeState2"));
  ASSERT_TRUE(waitScreen([](const Capture& c) { return countWhere(c, 820, 610, 1000, 700, greenish) > 2000; }));
  click(910, 654);
  ASSERT_TRUE(waitLog("down true"));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  click(910, 654);
  ASSERT_TRUE(waitLog("down false")) << "launched";
  ASSERT_TRUE(waitLog("changeState3", 1, 120)) << "the run ended on the end screen";
  ASSERT_TRUE(waitLog("coin gain", 1, 30));

  // The Replay button under Free coins at the card's top left, once the card has come in.
  bool replaying = false;
  for (int attempt = 0; attempt < 10 && !replaying; ++attempt) {
    click(411, 263);
    replaying = waitLog("replaying run 1", 1, 3);
  }
  ASSERT_TRUE(replaying) << log();
  EXPECT_TRUE(waitLog("the replay came out as recorded", 1, 120)) << log();
  EXPECT_EQ(log().find("did not reproduce"), std::string::npos);
  EXPECT_EQ(stop(game), 0);
  game = -1;
  std::filesystem::path last = data.path / "replays" / "last.replay";
  Result again = runTumble("replay '" + last.string() + "' --headless --json --data-dir " + data.arg(), true);
  EXPECT_EQ(again.exitCode, 0) << again.out;
  // The record's tally, {"total":N,...}, is the one the replay prints as its score.
  std::string record = readFile(last);
  const std::string key = "\"tally\":{\"total\":";
  size_t tally = record.find(key);
  ASSERT_NE(tally, std::string::npos) << record;
  size_t from = tally + key.size();
  std::string total = record.substr(from, record.find(',', from) - from);
  EXPECT_NE(again.out.find("\"score\":{\"total\":" + total + ","), std::string::npos) << total << " in " << again.out;
}

}  // namespace
}  // namespace tumble::test

namespace tumble::test {
namespace {

/// The editor's green Test button at the top right.
bool editorShown(const Capture& c) { return countWhere(c, 930, 10, 1030, 46, greenish) > 1500; }

/// A drag with the left button, slow enough for the game to see every step of it.
void slowDrag(const Xvfb& x, const std::string& window, int x0, int y0, int x1, int y1) {
  x.x("xdotool mousemove --window " + window + " " + std::to_string(x0) + " " + std::to_string(y0) + " mousedown 1");
  for (int i = 1; i <= 12; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    x.x("xdotool mousemove --window " + window + " " + std::to_string(x0 + (x1 - x0) * i / 12) + " " +
        std::to_string(y0 + (y1 - y0) * i / 12));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  x.x("xdotool mouseup 1");
}

/// Drags the saw from the palette onto the level and waits until it shows there; a slow machine
/// may lose a drag, so it is tried again.
bool dropSaw(GameWindowTest& t) {
  std::optional<Capture> before = t.shot();
  if (!before) return false;
  // The saw and its selection handles change a few hundred pixels where it lands.
  auto changed = [&](const Capture& c) {
    int n = 0;
    for (int y = 360; y < 400; ++y)
      for (int x = 780; x < 830; ++x) {
        Rgb a = before->at(x, y), b = c.at(x, y);
        n += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
      }
    return n > 60;
  };
  for (int attempt = 0; attempt < 3; ++attempt) {
    slowDrag(t.x, t.window, 110, 264, 800, 380);
    if (t.waitScreen(changed, 10)) return true;
  }
  return false;
}

// A level of one's own made with the mouse: a saw dragged from the palette onto the level, Test
// plays it to the end of a run and comes back to the editor, Save writes it, Back shows the level
// list, where the new level is found at its end and played.
TEST_F(GameWindowTest, TheEditorBuildsALevelByDraggingTestsItSavesItAndTheLevelListPlaysIt) {
  open({"edit", "--size", "1280x720"});
  ASSERT_TRUE(waitScreen(editorShown)) << "the editor";
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the window settles under the window manager
  ASSERT_TRUE(dropSaw(*this)) << "the saw is on the level";
  click(980, 28);  // Test
  ASSERT_TRUE(waitLog("changeState2")) << "the level plays in the gameplay scene";
  ASSERT_TRUE(waitScreen([](const Capture& c) { return countWhere(c, 820, 610, 1000, 700, greenish) > 2000; }));
  click(910, 654);
  ASSERT_TRUE(waitScreen(barSwinging));
  click(910, 654);
  ASSERT_TRUE(waitLog("changeState3", 1, 120)) << "the run ended";
  bool back = false;
  for (int attempt = 0; attempt < 10 && !back; ++attempt) {
    key("Escape");  // the end screen's way out leads back to the editor
    back = waitScreen(editorShown, 3).has_value();
  }
  ASSERT_TRUE(back) << "back in the editor";
  click(1095, 28);  // Save
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(data.path / "levels" / "我的关卡.json"); }, 30));
  std::string saved = readFile(data.path / "levels" / "我的关卡.json");
  EXPECT_NE(saved.find("\"saw\""), std::string::npos) << saved << log();
  EXPECT_EQ(runTumble("check-content --level-file " + shellQuoted(data.path / "levels" / "我的关卡.json")).exitCode, 0);

  click(1210, 28);  // Back: to the level list
  ASSERT_TRUE(waitLog("scene menu")) << log();
  // The list's first entry, Training Ground, shows its sky once the loading cover has gone.
  ASSERT_TRUE(waitScreen([](const Capture& c) { return meanBrightness(c, 170, 190, 360, 230) > 150; })) << "the level list";
  // The list's last row: the level of one's own, then "Create a level". The saved level's picture,
  // its sky light blue, is the entry at the start of that row once the list has scrolled to its end
  // (a slow machine may take more than one drag to get there).
  auto lastRowShown = [](const Capture& c) { return meanBrightness(c, 170, 450, 360, 480) > 120; };
  bool atEnd = false;
  for (int attempt = 0; attempt < 4 && !atEnd; ++attempt) {
    slowDrag(x, window, 640, 600, 640, 100);
    atEnd = waitScreen(lastRowShown, 5).has_value();
  }
  ASSERT_TRUE(atEnd) << "the saved level's picture at the end of the list";
  click(265, 500);
  ASSERT_TRUE(waitLog("changeState2", 2)) << "the saved level plays from the level list";
  ASSERT_TRUE(waitScreen([](const Capture& c) { return countWhere(c, 820, 610, 1000, 700, greenish) > 2000; }));
  click(910, 654);
  ASSERT_TRUE(waitScreen(barSwinging));
  click(910, 654);
  ASSERT_TRUE(waitLog("changeState3", 2, 120)) << "its run ended";
  // Its best score is kept under its own id, apart from the editor's test runs (999999): the best
  // scores are "id:score" entries joined by '-'.
  auto ownLevelScored = [&] {
    std::stringstream entries(stored("BestScore"));
    std::string entry;
    while (std::getline(entries, entry, '-')) {
      long long id = std::atoll(entry.c_str());
      if (id >= 1000000 && entry.find(':') != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(waitFor(ownLevelScored, 30)) << stored("BestScore");
}


// Closing the window with a change not saved asks first: the game goes on with the question up,
// and only "Leave" ends it.
TEST_F(GameWindowTest, ClosingTheEditorsWindowWithUnsavedChangesAsksFirst) {
  open({"edit", "--size", "1280x720"});
  ASSERT_TRUE(waitScreen(editorShown)) << "the editor";
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the window settles under the window manager
  ASSERT_TRUE(dropSaw(*this)) << "the saw is on the level";
  x.x("xdotool windowactivate --sync " + window);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  key("alt+F4");
  ASSERT_TRUE(waitLog("modals open: LeaveEditor", 1, 20)) << log();
  int status = 0;
  EXPECT_EQ(waitpid(game, &status, WNOHANG), 0) << "the game still runs under its question";
  click(640, 450);  // Leave
  EXPECT_TRUE(waitFor([&] { return waitpid(game, &status, WNOHANG) == game; }, 30)) << "Leave ends the game";
  game = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(std::filesystem::exists(data.path / "levels" / "我的关卡.json"));
}

}  // namespace
}  // namespace tumble::test
