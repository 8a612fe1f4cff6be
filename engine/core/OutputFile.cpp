#include "engine/core/OutputFile.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace tumble {

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

namespace fs = std::filesystem;

namespace {

std::string systemReason(int err) { return std::strerror(err); }

// What stands at `path`, links followed.
enum class Kind { Nothing, Regular, Device, Fifo, Refused };

struct Target {
  Kind kind = Kind::Nothing;
  struct stat st {};
  std::string why;  // for Refused
};

Target inspect(const fs::path& path) {
  Target t;
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0) {
    if (errno != ENOENT) {
      t.kind = Kind::Refused;
      t.why = systemReason(errno);
    }
    return t;
  }
  if (stat(path.c_str(), &t.st) != 0) {
    t.kind = Kind::Refused;
    std::error_code ec;
    fs::path to = fs::read_symlink(path, ec);
    t.why = errno == ENOENT ? "it is a link to " + to.string() + ", which is not there" : systemReason(errno);
    return t;
  }
  mode_t m = t.st.st_mode;
  if (S_ISREG(m)) {
    t.kind = Kind::Regular;
  } else if (S_ISCHR(m)) {
    t.kind = Kind::Device;
  } else if (S_ISFIFO(m)) {
    t.kind = Kind::Fifo;
  } else {
    t.kind = Kind::Refused;
    t.why = S_ISDIR(m)    ? "it is a folder"
            : S_ISBLK(m)  ? "it is a disk device, which is never written over"
            : S_ISSOCK(m) ? "it is a socket"
                          : "it is no regular file";
  }
  return t;
}

bool writeAll(int fd, std::string_view bytes, std::string& why) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      why = n < 0 ? systemReason(errno) : "nothing could be written";
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Opens a device or a FIFO in place without waiting: a FIFO that nothing reads is refused, as
// the open would otherwise wait for a reader that may never come. The descriptor then blocks as
// usual. -1 with `why`.
int openInPlace(const fs::path& path, Kind kind, int extraFlags, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | extraFlags);
  if (fd < 0) {
    why = kind == Kind::Fifo && errno == ENXIO ? "it is a FIFO that nothing reads from" : systemReason(errno);
    return -1;
  }
  struct stat st {};
  // Something else may have been put there between the look and the open.
  bool same = fstat(fd, &st) == 0 && (kind == Kind::Fifo ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode));
  if (!same) {
    ::close(fd);
    why = "it changed while it was opened";
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A new file beside `target` that nothing else has, made with the permissions a new file gets
// (the umask applies); -1 with `why`.
int makePart(const fs::path& folder, const fs::path& target, fs::path& part, std::string& why) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    part = folder / fmt::format(".{}.{}-{}.part", target.filename().string(), getpid(), counter++);
    int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0) why = "cannot make a file in " + folder.string() + ": " + systemReason(errno);
      return fd;
    }
  }
  why = "cannot make a file in " + folder.string() + ": every name tried is taken";
  return -1;
}

// The new file that will replace `target` gets the owner and mode of `replacing`, the file there.
void keepOwnerAndMode(int fd, const struct stat& replacing) {
  // The owner of a file replaced by root stays its owner (a failure leaves root's, harmlessly);
  // the mode follows, as a change of owner clears some of its bits.
  bool kept = geteuid() != 0 || fchown(fd, replacing.st_uid, replacing.st_gid) == 0;
  kept = fchmod(fd, replacing.st_mode & 07777) == 0 && kept;
  (void)kept;
}

// Puts the written file `part` under `target`; false with `why`, `part` removed.
bool renameIntoPlace(const fs::path& part, const fs::path& target, bool replacing, std::string& why) {
  auto fail = [&](std::string text) {
    ::unlink(part.c_str());
    why = std::move(text);
    return false;
  };
  if (!replacing) {
    // A name that was free takes the file only while it still is.
    if (renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return fail("something was put there while it was written");
    if (errno != EINVAL && errno != ENOSYS) return fail(systemReason(errno));
  }
  if (::rename(part.c_str(), target.c_str()) != 0) return fail(systemReason(errno));
  return true;
}

fs::path folderOf(const fs::path& target) { return target.parent_path().empty() ? fs::path(".") : target.parent_path(); }

// Writes `bytes` to a new file beside `target` and renames it over `target`. `replacing` holds
// what was there (its mode is kept), or nothing for a new name.
bool replaceByRename(const fs::path& target, std::string_view bytes, const std::optional<struct stat>& replacing,
                     std::string& why) {
  fs::path part;
  int fd = makePart(folderOf(target), target, part, why);
  if (fd < 0) return false;
  if (replacing) keepOwnerAndMode(fd, *replacing);
  std::string writeWhy;
  bool written = writeAll(fd, bytes, writeWhy);
  if (::close(fd) != 0 && written) {
    written = false;
    writeWhy = systemReason(errno);
  }
  if (!written) {
    ::unlink(part.c_str());
    why = writeWhy;
    return false;
  }
  return renameIntoPlace(part, target, replacing.has_value(), why);
}

// The regular file at `path` as the one to replace: one this process may write (a read-only file
// is not replaced), a link followed to the file it points to. False with `why`.
bool fileToReplace(const fs::path& path, fs::path& file, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = systemReason(errno);
    return false;
  }
  ::close(fd);
  std::error_code ec;
  file = fs::canonical(path, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  return true;
}

}  // namespace

bool writeOutputFile(const fs::path& path, std::string_view bytes, std::string& why) {
  Target t = inspect(path);
  switch (t.kind) {
    case Kind::Refused: why = t.why; return false;
    case Kind::Nothing: return replaceByRename(path, bytes, std::nullopt, why);
    case Kind::Regular: {
      fs::path file;
      return fileToReplace(path, file, why) && replaceByRename(file, bytes, t.st, why);
    }
    case Kind::Device:
    case Kind::Fifo: {
      int fd = openInPlace(path, t.kind, 0, why);
      if (fd < 0) return false;
      bool written = writeAll(fd, bytes, why);
      if (::close(fd) != 0 && written) {
        why = systemReason(errno);
        written = false;
      }
      return written;
    }
  }
  return false;
}

int openOutputStream(const fs::path& path, OutputMode mode, std::string& why) {
  Target t = inspect(path);
  int how = mode == OutputMode::Append ? O_APPEND : O_TRUNC;
  switch (t.kind) {
    case Kind::Refused: why = t.why; return -1;
    case Kind::Device:
    case Kind::Fifo: return openInPlace(path, t.kind, 0, why);
    case Kind::Nothing:
    case Kind::Regular: {
      // A link made there between the look and the open is not followed.
      int flags = O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | how | (t.kind == Kind::Nothing ? O_NOFOLLOW : 0);
      int fd = ::open(path.c_str(), flags, 0666);
      if (fd < 0) {
        why = systemReason(errno);
        return -1;
      }
      struct stat st {};
      if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it changed while it was opened";
        return -1;
      }
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
  }
  return -1;
}

OutputFileWriter::~OutputFileWriter() { abandon(); }

bool OutputFileWriter::open(const fs::path& path, std::string& why) {
  abandon();
  Target t = inspect(path);
  switch (t.kind) {
    case Kind::Refused: why = t.why; return false;
    case Kind::Device:
    case Kind::Fifo: fd_ = openInPlace(path, t.kind, 0, why); return fd_ >= 0;
    case Kind::Nothing:
    case Kind::Regular: {
      fs::path file = path;
      if (t.kind == Kind::Regular && !fileToReplace(path, file, why)) return false;
      fs::path part;
      int fd = makePart(folderOf(file), file, part, why);
      if (fd < 0) return false;
      if (t.kind == Kind::Regular) keepOwnerAndMode(fd, t.st);
      target_ = file;
      part_ = part;
      replacing_ = t.kind == Kind::Regular;
      fd_ = fd;
      return true;
    }
  }
  return false;
}

bool OutputFileWriter::write(std::string_view bytes, std::string& why) {
  if (fd_ < 0) {
    why = "the file is not open";
    return false;
  }
  return writeAll(fd_, bytes, why);
}

bool OutputFileWriter::commit(std::string& why) {
  if (fd_ < 0) {
    why = "the file is not open";
    return false;
  }
  int fd = std::exchange(fd_, -1);
  if (part_.empty()) {
    if (::close(fd) == 0) return true;
    why = systemReason(errno);
    return false;
  }
  fs::path part = std::exchange(part_, {});
  // A file is put under its name only once it is on the disk: a crash then leaves the old one.
  int err = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(part.c_str());
    why = systemReason(err);
    return false;
  }
  return renameIntoPlace(part, target_, replacing_, why);
}

void OutputFileWriter::abandon() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!part_.empty()) ::unlink(std::exchange(part_, {}).c_str());
}

}  // namespace tumble
