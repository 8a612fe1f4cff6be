#pragma once
// content/rewards.json: the per-build advertising values (the remote configuration's address and
// the three advertising identifiers, empty by default: no fetch) and the coins of each day of the
// daily login reward. Loaded with the content and kept in the engine's resources.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/ContentProblem.h"

namespace tumble {

inline constexpr const char* kRewardSettingsFile = "rewards.json";

struct RewardSettings {
  /// Address of the remote advertising configuration; empty: nothing is fetched.
  std::string getURL;
  std::string appId;
  std::string intersitialId;
  std::string rewardedId;
  /// Coins of each day of the daily login cycle, at least six.
  std::vector<int> listReward = {500, 1000, 1500, 2000, 3000, 5000};
};

/// The settings of the file in `contentDir`; none, with its problems added, when it is broken.
std::shared_ptr<RewardSettings> readRewardSettings(const std::filesystem::path& contentDir, ContentProblems& problems);

/// The settings loaded into the current engine; the defaults above when none were loaded.
const RewardSettings& rewardSettings();
/// Puts `settings` into the current engine's resources.
void useRewardSettings(std::shared_ptr<RewardSettings> settings);
/// Replaces the configuration address for this run (`--ads-config URL`).
void overrideAdsConfigURL(std::string url);

}  // namespace tumble
