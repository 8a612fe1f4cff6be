#pragma once
// content/rewards.json: the per-build advertising values (the remote configuration's address and
// the three advertising identifiers, empty by default: no fetch), the coins of each day of the
// daily login reward and the game's other coin figures. Loaded with the content and kept in the
// engine's resources.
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
  /// Coins of the restart after a video (the controller's `ClickResetSimulates`).
  int videoRetryCoins = 30000;
  /// Coins of opening an item list after a video (`selectDollss` and its twins).
  int videoListCoins = 100000;
  /// Coins of the not-enough-coins popup.
  int notEnoughCoins = 50000;
  /// Props whose locks the in-game prop list looks at after a video, from id 0 (`selectPropss`).
  int propLocksChecked = 9;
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
