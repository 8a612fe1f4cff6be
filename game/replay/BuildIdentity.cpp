#include "game/replay/BuildIdentity.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "game/replay/ReplayRecord.h"

namespace tumble {

std::string replayBuildIdentity(const std::string& version, const std::filesystem::path& contentDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  std::string all;
  for (const fs::path& f : files) {
    all += fs::relative(f, contentDir, ec).generic_string();
    all += '\0';
    std::ifstream in(f, std::ios::binary);
    all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    all += '\0';
  }
  return fmt::format("tumble {}, content {}", version, replayCheck(all));
}

}  // namespace tumble
