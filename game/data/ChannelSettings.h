#pragma once
// content/channel.json: the per-build values of the store-channel buttons, so far the
// customer-service account the support button names.
#include <filesystem>
#include <optional>
#include <string>

#include "game/data/ContentProblem.h"

namespace tumble {

inline constexpr const char* kChannelSettingsFile = "channel.json";

struct ChannelSettings {
  std::string kefuAccount;
};

/// The settings of the file in `contentDir`; none, with its problems added, when it is broken.
std::optional<ChannelSettings> readChannelSettings(const std::filesystem::path& contentDir, ContentProblems& problems);

}  // namespace tumble
