// Popups and panels where a player meets them, through the real executable at 640 x 360 (half
// the design size) with scripted taps and keys: the menu left open for minutes shows one popup at
// a time, the in-game "+" keeps out of the pause panel, Escape closes the new-item offers, the
// vehicle shop shows that it scrolls and the meteor's card shows a meteor. What the modal gate
// shows is in the log ("modals open: ..." after every change); pictures are read back from the
// screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Picture.h"
#include "RunTumble.h"

namespace tumble::test {
namespace {

struct PopupSession {
  TempDir data{"popups"};
  std::filesystem::path png = data.path / "s.png";
  std::filesystem::path log = data.path / "log.txt";

  /// Runs `tumble <args>` headless with the input `script`; `today` leaves out the daily reward.
  Result run(const std::string& script, const std::string& args = "", bool today = true) {
    std::ofstream(data.path / "taps.txt") << script;
    return runTumble(args + " --size 640x360" + (today ? dailyRewardCollected(data.path) : std::string()) +
                     " --screenshot " + shellQuoted(png) + " --input " + shellQuoted(data.path / "taps.txt") +
                     " --log " + shellQuoted(log) + " --data-dir " + data.arg());
  }
  /// Every set of open modals the log reports, in order ("none" when none is).
  std::vector<std::string> modalsShown() {
    std::vector<std::string> out;
    std::istringstream in(readFile(log));
    const std::string mark = "modals open: ";
    for (std::string line; std::getline(in, line);)
      if (size_t at = line.find(mark); at != std::string::npos) out.push_back(line.substr(at + mark.size()));
    return out;
  }
};

SDL_Color colourOf(const char* h) {
  unsigned r = 0, g = 0, b = 0;
  std::sscanf(h, "#%02x%02x%02x", &r, &g, &b);
  return {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255};
}

bool closeTo(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Plain `tumble` on a first start: the start-up scene, then the menu with its daily reward, closed
// with Escape; then three minutes of nobody touching anything.
TEST(PopupsTest, PlainTumbleLeftOnTheMenuForThreeMinutesShowsOnePopupAtATime) {
  PopupSession s;
  Result r = s.run("120 key Escape\n10800 end\n", "", false);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::vector<std::string> shown = s.modalsShown();
  ASSERT_FALSE(shown.empty()) << readFile(s.log);
  EXPECT_EQ(shown.front(), "LoginRewardPanel");
  for (const std::string& set : shown) EXPECT_EQ(set.find(','), std::string::npos) << "two at once: " << set;
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown[1], "none") << "the daily reward closed";
  EXPECT_NE(shown[2], "none") << "a gift came up";
  EXPECT_EQ(shown.size(), 3u) << "and stayed alone for the rest of the three minutes";
}

// The "+" beside the coin counter at the top right: design (340, 228), on screen (490, 66).
TEST(PopupsTest, TheInGamePlusIsNotThereWhilePausedAndOpensTheCoinsOfferOtherwise) {
  PopupSession paused;
  Result r = paused.run("60 key Escape\n100 end\n", "play --level 0");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  Picture picture(paused.png);
  ASSERT_TRUE(picture.surface);
  int green = picture.count(476, 52, 504, 80, [](SDL_Color c) { return closeTo(c, colourOf("#3fae4f"), 40); });
  EXPECT_LT(green, 20) << "no \"+\" over the pause panel";

  PopupSession tapped;
  r = tapped.run("60 key Escape\n75 tap 490 66\n100 end\n", "play --level 0");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(tapped.modalsShown(), std::vector<std::string>{"Pause"}) << "a tap there opens nothing over it";

  PopupSession playing;
  r = playing.run("60 tap 490 66\n100 end\n", "play --level 0");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(playing.modalsShown(), std::vector<std::string>{"CoinNoPanel"});
}

// The new-doll offer down the menu's right edge: design (510, 30), on screen (575, 165).
TEST(PopupsTest, EscapeClosesTheNewItemOffers) {
  PopupSession s;
  Result r = s.run("30 tap 575 165\n70 key Escape\n100 end\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(s.modalsShown(), (std::vector<std::string>{"RandomRewardPanel", "none"}));
}

// The menu shop (its Shop button at (480, 319)); the list's bar at x 559, from y 126 to 318.
TEST(PopupsTest, TheVehicleListShowsThatItScrollsAndTheDollListThatFitsShowsNoBar) {
  auto gold = [](SDL_Color c) { return closeTo(c, colourOf("#ffd24a"), 30); };
  PopupSession vehicles;
  ASSERT_EQ(vehicles.run("20 tap 480 319\n50 tap 230 103\n90 end\n").exitCode, 0);
  Picture list(vehicles.png);
  ASSERT_TRUE(list.surface);
  EXPECT_GT(list.count(556, 128, 563, 240, gold), 200) << "the bar's thumb at the top: there is more below";
  EXPECT_LT(list.count(556, 262, 563, 316, gold), 10);

  PopupSession dolls;
  ASSERT_EQ(dolls.run("20 tap 480 319\n90 end\n").exitCode, 0);
  Picture fits(dolls.png);
  ASSERT_TRUE(fits.surface);
  EXPECT_LT(fits.count(556, 128, 563, 316, gold), 10) << "seven dolls fit: no bar";
}

// The props list's last card, the meteor cloud, at (504, 257): its picture shows fiery meteors.
TEST(PopupsTest, TheMeteorCardShowsItsPicture) {
  PopupSession s;
  ASSERT_EQ(s.run("20 tap 480 319\n50 tap 410 103\n90 end\n").exitCode, 0);
  Picture picture(s.png);
  ASSERT_TRUE(picture.surface);
  auto fiery = [](SDL_Color c) { return c.r > 150 && c.g > 40 && c.g < 130 && c.b < 70; };
  EXPECT_GT(picture.count(467, 225, 541, 262, fiery), 40);
}

}  // namespace
}  // namespace tumble::test
