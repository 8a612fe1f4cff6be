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
    std::ofstream f(dir.path() / kRewardSettingsFile);
    f << R"({"ads": {"getURL": "file:///etc/passwd", "appId": 3, "other": ""}, "listReward": [1, -2, "3"]})";
  }
  ContentProblems problems;
  EXPECT_FALSE(readRewardSettings(dir.path(), problems));
  std::vector<std::string> paths;
  for (auto& p : problems) paths.push_back(p.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/ads/other", "/ads/appId", "/ads/getURL", "/listReward",
                                             "/listReward/1", "/listReward/2"}));
}

TEST(RewardSettingsTest, TheCommandLineAddressReplacesTheContentsForTheRun) {
  Engine engine;
  EXPECT_EQ(rewardSettings().getURL, "") << "the defaults without loaded content";
  auto loaded = std::make_shared<RewardSettings>();
  loaded->listReward = {1, 2, 3, 4, 5, 6, 7};
  useRewardSettings(loaded);
  overrideAdsConfigURL("https://config.invalid/ads.txt");
  EXPECT_EQ(rewardSettings().getURL, "https://config.invalid/ads.txt");
  EXPECT_EQ(rewardSettings().listReward.size(), 7u) << "the rest stays as loaded";
}

}  // namespace
}  // namespace tumble::test
