#pragma once
// A folder of content files of one kind (content/kits, content/props, ...): each JSON file is one
// item, named by the file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ContentProblem.h"

namespace tumble {

/// The JSON files of `folder`, in name order; empty, with a log line naming the `kind` of content,
/// when the folder cannot be read.
std::vector<std::filesystem::path> contentFilesIn(const std::filesystem::path& folder, std::string_view kind);
/// The files ending in `extension` under `folder` and its subfolders, in name order. Links to
/// folders are not followed (one to its own folder would never end); a part that cannot be read is
/// logged and left out.
std::vector<std::filesystem::path> contentFilesUnder(const std::filesystem::path& folder, std::string_view extension);
/// Whether anything is at `path`, a link that leads nowhere or round in a circle included: a file
/// of the content that is there but broken is read and reported, never taken for one left out.
bool contentFileGiven(const std::filesystem::path& path);

/// Reads every JSON file of `folder` with `read(file, problems)` (an optional definition), logs each
/// file's problems and hands every good definition to `use(name, definition)`, the name being the
/// file's stem. Returns the number of good files.
template <class Read, class Use>
int readContentFolder(const std::filesystem::path& folder, std::string_view kind, Read read, Use use) {
  int count = 0;
  for (const auto& file : contentFilesIn(folder, kind)) {
    ContentProblems problems;
    auto definition = read(file, problems);
    logProblems(problems);
    if (!definition) continue;
    use(file.stem().string(), std::move(*definition));
    ++count;
  }
  return count;
}

}  // namespace tumble
