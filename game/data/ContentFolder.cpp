/*
 * Lists content files by extension, from one folder or a whole tree, and tells whether a path is
 * occupied, using error codes so that an unreadable folder does not throw.
 */
#include "game/data/ContentFolder.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace tumble {

std::vector<std::filesystem::path> contentFilesIn(const std::filesystem::path& folder, std::string_view kind) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // An error partway also lands here, so the files already collected are dropped: the caller gets
  // the whole folder or nothing.
  if (ec) {
    logLine("no " + std::string(kind) + ": cannot read the folder " + folder.string() + " (" + ec.message() + ")");
    return {};
  }
  // Directory iteration has no specified order; sorting makes the reading order repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::filesystem::path> contentFilesUnder(const std::filesystem::path& folder, std::string_view extension) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec))
    if (it->path().extension() == extension) files.push_back(it->path());
  if (ec) logLine("cannot read all of the folder " + folder.string() + " (" + ec.message() + "); the rest is left out");
  std::sort(files.begin(), files.end());
  return files;
}

bool contentFileGiven(const std::filesystem::path& path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link has the type symlink, not
  // not_found.
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

}  // namespace tumble
