/*
 * Checks readRewardSettings against the shipped content folder and against small JSON files
 * written to a temporary folder, then the settings that rewardSettings() hands out while the
 * program runs. The reader takes a folder and a problem list: a good file gives settings, a bad
 * one gives nothing and adds the path of each fault to the list. The last test stores settings
 * with useRewardSettings, lays an address over them and reads both back through rewardSettings().
 */
#include "game/data/RewardSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/TempDir.h"

namespace tumble::test {
namespace {

TEST(RewardSettingsTest, TheShippedFileFetchesNothingAndPaysSixDays) {
  ContentProblems problems;
  auto s = readRewardSettings(TUMBLE_SOURCE_DIR "/content", problems);
  ASSERT_TRUE(s);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s->getURL, "");
  EXPECT_EQ(s->appId, "");
  EXPECT_EQ(s->listReward.size(), 6u);
}

TEST(RewardSettingsTest, ABrokenFileNamesEachProblemAndGivesNothing) {
  TempDir dir;
  {
    // The inner block closes the stream, so the text is on disk before the reader opens the file.
    std::ofstream f(dir.path() / kRewardSettingsFile);
    f << R"({"ads": {"getURL": "file:///etc/passwd", "appId": 3, "other": ""}, "listReward": [1, -2, "3"]})";
  }
  ContentProblems problems;
  EXPECT_FALSE(readRewardSettings(dir.path(), problems));
  std::vector<std::string> paths;
  for (auto& p : problems) paths.push_back(p.path);
  // The order counts too: the unknown key comes first, then the known ones. The bare "/listReward"
  // is a complaint about the list as a whole, beside those for entries 1 and 2; entry 0, a plain
  // 1, is not named.
  EXPECT_EQ(paths, (std::vector<std::string>{"/ads/other", "/ads/appId", "/ads/getURL", "/listReward",
                                             "/listReward/1", "/listReward/2"}));
}

TEST(RewardSettingsTest, TheCoinFiguresAreReadOrKeepTheirDefaultsAndBadOnesAreNamed) {
  ContentProblems problems;
  auto shipped = readRewardSettings(TUMBLE_SOURCE_DIR "/content", problems);
  ASSERT_TRUE(shipped);
  const RewardSettings defaults;
  EXPECT_EQ(shipped->videoRetryCoins, defaults.videoRetryCoins);
  EXPECT_EQ(shipped->videoListCoins, defaults.videoListCoins);
  EXPECT_EQ(shipped->notEnoughCoins, defaults.notEnoughCoins);
  EXPECT_EQ(shipped->propLocksChecked, defaults.propLocksChecked);

  TempDir dir;
  // The unnamed stream closes at the end of this statement, so the read that follows sees the
  // whole text.
  std::ofstream(dir.path() / kRewardSettingsFile) << R"({"ads": {}, "listReward": [1, 2, 3, 4, 5, 6], "coins": {"videoRetry": 7}})";
  auto partial = readRewardSettings(dir.path(), problems);
  ASSERT_TRUE(partial) << (problems.empty() ? "" : problems.front().text());
  EXPECT_EQ(partial->videoRetryCoins, 7);
  EXPECT_EQ(partial->videoListCoins, defaults.videoListCoins) << "a figure left out keeps its default";

  std::ofstream(dir.path() / kRewardSettingsFile, std::ios::trunc)
      << R"({"ads": {}, "listReward": [1, 2, 3, 4, 5, 6],
             "coins": {"videoRetry": -1, "videoList": "many", "bonus": 1}, "propLocksChecked": 2.5})";
  ContentProblems bad;
  EXPECT_FALSE(readRewardSettings(dir.path(), bad));
  std::vector<std::string> paths;
  for (auto& p : bad) paths.push_back(p.path);
  // As in the test above, the unknown key "bonus" comes before the known ones. One bad figure is
  // not swapped for its default: the whole read fails.
  EXPECT_EQ(paths, (std::vector<std::string>{"/coins/bonus", "/coins/videoRetry", "/coins/videoList",
                                             "/propLocksChecked"}));
}

TEST(RewardSettingsTest, TheCommandLineAddressReplacesTheContentsForTheRun) {
  Engine engine;
  EXPECT_EQ(rewardSettings().getURL, "") << "the defaults without loaded content";
  auto loaded = std::make_shared<RewardSettings>();
  // Seven entries, unlike the six of the shipped file, so the size check below can only pass on
  // this list.
  loaded->listReward = {1, 2, 3, 4, 5, 6, 7};
  useRewardSettings(loaded);
  overrideAdsConfigURL("https://config.invalid/ads.txt");
  EXPECT_EQ(rewardSettings().getURL, "https://config.invalid/ads.txt");
  EXPECT_EQ(rewardSettings().listReward.size(), 7u) << "the rest stays as loaded";
}

}  // namespace
}  // namespace tumble::test
