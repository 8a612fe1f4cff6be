#pragma once
// Which build a replay was recorded by: the version and a digest of the content. Two builds with
// the same identity play a recorded run the same way; any other build may not.
#include <filesystem>
#include <string>

namespace tumble {

/// "tumble <version>, content <16 hex digits>": the digest covers the files of `contentDir` that
/// the game loads (the JSON and text files of the folder itself, of the folders of each kind of
/// content and of the resources under My/), each its path and its bytes, in path order. Nothing
/// else is read, and nothing that is no regular file: a content folder of "/" hashes nothing.
std::string replayBuildIdentity(const std::string& version, const std::filesystem::path& contentDir);

}  // namespace tumble
