#pragma once
// Which build a replay was recorded by: the version and a digest of the content. Two builds with
// the same identity play a recorded run the same way; any other build may not.
#include <filesystem>
#include <string>

namespace tumble {

/// "tumble <version>, content <16 hex digits>": the digest covers every file under `contentDir`
/// (its path and its bytes, in path order).
std::string replayBuildIdentity(const std::string& version, const std::filesystem::path& contentDir);

}  // namespace tumble
