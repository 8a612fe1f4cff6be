// The hw build's language button, then the game started again on the same saved progress: the
// start-up scene writes the channel's Chinese again, and the new start's menu shows the same
// Chinese captions as a first start of that build, none of the English the button stored.
#include <gtest/gtest.h>

#include "Picture.h"
#include "RunTumble.h"

namespace tumble::test {
namespace {

bool captionInk(SDL_Color c) { return c.r > 220 && c.g > 220 && c.b > 220; }

// At 640 x 360: the captions of Achievements, Play and Shop under the showcase, and of the four
// offers in the right column.
constexpr int kCaptions[][4] = {{100, 300, 220, 340}, {240, 300, 400, 340}, {420, 300, 540, 340}, {522, 100, 628, 266}};

std::vector<int> captionPixels(const Picture& p) {
  std::vector<int> out;
  for (auto& r : kCaptions) out.push_back(p.count(r[0], r[1], r[2], r[3], captionInk));
  return out;
}

/// The menu of a start of `channel` on `data`, 1.5 s after the advisory (hw shows it for 3 s).
std::vector<int> menuCaptions(const TempDir& data, const std::string& channel, const std::string& name,
                              const std::string& input = "") {
  std::filesystem::path png = data.path / name;
  Result r = runTumble("--channel " + channel + " --no-test-mode --size 640x360 --frames 280" + dailyRewardCollected(data.path) +
                       input + " --screenshot " + shellQuoted(png) + " --data-dir " + data.arg());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  Picture shot(png);
  EXPECT_TRUE(shot.surface) << name;
  return shot.surface ? captionPixels(shot) : std::vector<int>{};
}

TEST(LanguageRestartTest, AfterTheLanguageButtonANewStartShowsOnlyTheChannelsLanguage) {
  TempDir fresh("lang-fresh");
  std::vector<int> chinese = menuCaptions(fresh, "hw", "fresh.png");
  TempDir english("lang-english");
  std::vector<int> englishCaptions = menuCaptions(english, "overseas", "english.png");
  ASSERT_NE(chinese, englishCaptions) << "the captions tell the languages apart";

  TempDir data("lang-restart");
  std::ofstream(data.path / "toggle.txt") << "240 tap 458 28\n"  // the 中/EN button, top right
                                             "260 end\n";
  menuCaptions(data, "hw", "toggled.png", " --input " + shellQuoted(data.path / "toggle.txt"));
  ASSERT_EQ(storedText(data, "lang"), "en") << "the button stored English";

  std::vector<int> restarted = menuCaptions(data, "hw", "restarted.png");
  EXPECT_EQ(storedText(data, "lang"), "zh") << "the start-up scene wrote the channel's language";
  EXPECT_EQ(restarted, chinese) << "the new start's captions are those of a first Chinese start";
  std::string log = readFile(data.path / "tumble.log");
  EXPECT_EQ(log.find("has no key"), std::string::npos) << log;
  EXPECT_NE(log.find("the language of this start is zh, its texts those of pack zh"), std::string::npos)
      << "the pack the stored English chose was chosen again";
}

}  // namespace
}  // namespace tumble::test
