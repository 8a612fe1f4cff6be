// A vivo store build for a 12-year-old, drawn headless: the start-up advisory first, then the
// menu with the channel buttons that build shows.
#include <gtest/gtest.h>

#include "Picture.h"
#include "RunTumble.h"

namespace tumble::test {
namespace {

bool greenish(SDL_Color c) { return c.g > c.r + 40 && c.g > c.b + 20; }
bool blueish(SDL_Color c) { return c.b > c.r + 60 && c.b > c.g + 20; }
bool greyish(SDL_Color c) { return std::abs(c.r - c.b) < 24 && c.r > 80 && c.r < 150; }
bool sky(SDL_Color c) { return c.b > 200 && c.g > 170 && c.r < 170; }

Picture shot(const TempDir& data, const std::string& name, int frames) {
  std::filesystem::path png = data.path / name;
  Result r = runTumble("--channel vivo --age 12 --no-test-mode --date 2027-01-05 --size 640x360 --frames " +
                       std::to_string(frames) +
                       " --screenshot '" + png.string() + "' --data-dir " + data.arg());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  return Picture(png);
}

TEST(ChannelScreenshotTest, AVivoBuildForATwelveYearOldOpensOnTheAdvisoryThenShowsItsButtons) {
  TempDir data("channel");
  // Today's login reward is collected already, so its panel stays closed over the menu.
  ASSERT_EQ(runTumble("prefs set DailyReward 2027:1:5:0 --data-dir " + data.arg()).exitCode, 0);
  {
    Picture advisory = shot(data, "advisory.png", 30);
    ASSERT_TRUE(advisory.surface);
    EXPECT_TRUE(greenish(advisory.at(320, 96))) << "the advisory card's shield";
    SDL_Color card = advisory.at(200, 250);
    EXPECT_GT(card.r + card.g + card.b, 3 * 235) << "the light card";
    EXPECT_FALSE(sky(advisory.at(320, 20))) << "no menu yet";
  }
  Picture menu = shot(data, "menu.png", 240);  // the advisory goes after 3 s
  ASSERT_TRUE(menu.surface);
  // The row under the title (read above the captions), a cell every 79 pixels at this size: free
  // reward, privacy, customer service, exit and the age badge; no sixth cell.
  EXPECT_TRUE(greenish(menu.at(59, 111))) << "free reward";
  EXPECT_TRUE(blueish(menu.at(138, 111))) << "privacy";
  EXPECT_TRUE(blueish(menu.at(217, 111))) << "customer service";
  EXPECT_TRUE(greyish(menu.at(296, 111))) << "exit";
  int badgeBlue = 0, badgeWhite = 0;
  for (int y = 106; y < 136; ++y)
    for (int x = 360; x < 390; ++x) {
      SDL_Color c = menu.at(x, y);
      badgeBlue += blueish(c);
      badgeWhite += c.r > 220 && c.g > 220 && c.b > 220;
    }
  EXPECT_GT(badgeBlue, 300) << "the blue badge of age 12";
  EXPECT_GT(badgeWhite, 40) << "with its figures";
  EXPECT_TRUE(sky(menu.at(454, 111))) << "nothing in a sixth cell";
}

}  // namespace
}  // namespace tumble::test
