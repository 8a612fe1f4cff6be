#include "game/data/ContentFolder.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tumble {

std::vector<std::filesystem::path> contentFilesIn(const std::filesystem::path& folder, std::string_view kind) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    logLine("no " + std::string(kind) + ": cannot read the folder " + folder.string() + " (" + ec.message() + ")");
    return {};
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tumble
