#include "game/replay/BuildIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fmt/format.h>

#include "game/replay/ReplayRecord.h"

namespace tumble {

namespace {

namespace fs = std::filesystem;

// The folders whose files the content loaders read, each a kind of content; and "My", whose files
// behaviours load by name. Nothing else in the content folder is read, so `--content /` reads no
// more of the disk than the game does.
constexpr const char* kContentFolders[] = {"dolls", "effects", "kits", "lang", "levels", "poses",
                                           "props", "sprites", "vehicles"};
constexpr const char* kNamedResources = "My";
// Resources are named without their extension: "My/lang" is My/lang.txt or My/lang.json.
constexpr int kNamedResourceDepth = 8;
// Far above any content file; a file beyond it is hashed up to it.
constexpr size_t kMaxContentFileBytes = size_t{64} << 20;

bool isContentFile(const fs::path& file) { return file.extension() == ".json" || file.extension() == ".txt"; }

// The files of `folder` a loader reads; with `depth` above 0 those of its subfolders too (links to
// folders are not followed).
void collectContentFiles(const fs::path& folder, int depth, std::vector<fs::path>& files) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& e = *it;
    if (depth > 0 && e.is_directory(ec) && !e.is_symlink(ec))
      collectContentFiles(e.path(), depth - 1, files);
    else if (isContentFile(e.path()) && e.is_regular_file(ec))
      files.push_back(e.path());
  }
}

// The bytes of a regular file, read without waiting on it (a FIFO or a device put there reads as
// empty).
std::string contentOf(const fs::path& file) {
  std::string bytes;
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return bytes;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buf[65536];
    ssize_t n;
    while (bytes.size() < kMaxContentFileBytes && ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)))
      if (n > 0) bytes.append(buf, static_cast<size_t>(std::min<size_t>(static_cast<size_t>(n), kMaxContentFileBytes - bytes.size())));
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::string replayBuildIdentity(const std::string& version, const std::filesystem::path& contentDir) {
  std::vector<fs::path> files;
  collectContentFiles(contentDir, 0, files);
  for (const char* folder : kContentFolders) collectContentFiles(contentDir / folder, 0, files);
  collectContentFiles(contentDir / kNamedResources, kNamedResourceDepth, files);
  std::sort(files.begin(), files.end());
  std::string all;
  for (const fs::path& f : files) {
    all += f.lexically_relative(contentDir).generic_string();
    all += '\0';
    all += contentOf(f);
    all += '\0';
  }
  return fmt::format("tumble {}, content {}", version, replayCheck(all));
}

}  // namespace tumble
