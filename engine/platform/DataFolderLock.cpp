#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tumble {

namespace {

// "process 1234", from the lock file's text, or a plain "another process" when it holds none.
std::string holderOf(int fd) {
  char buf[32] = {};
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  std::string pid = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
  return digits ? "process " + pid : "another process";
}

// "a folder", "a link", ... for what stands where the lock file should be.
std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "no regular file";
}

}  // namespace

DataFolderLock::~DataFolderLock() { release(); }

void DataFolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the descriptor drops the lock
  fd_ = -1;
}

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& dataDir, std::string& why) {
  release();
  std::filesystem::path file = dataDir / kFileName;
  // The lock must be this folder's own file: through a link (dangling, or to another folder's
  // lock) or on a folder, two games would each think they hold it. Nothing else is opened: opening
  // a device can do what the device does on an open.
  auto notALock = [&](mode_t mode) {
    why = file.string() + " is " + kindOf(mode) + ", not a lock file";
    return Result::Unusable;
  };
  struct stat st {};
  if (lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notALock(st.st_mode);
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  // A lock file left on a read-only disk still locks.
  if (fd < 0 && (errno == EROFS || errno == EACCES))
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    if (lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notALock(st.st_mode);
    why = "cannot make " + file.string() + ": " + std::strerror(err);
    return Result::Unusable;
  }
  // Something else may have been put there between the look and the open.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return notALock(st.st_mode);
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    why = err == EWOULDBLOCK ? holderOf(fd) + " is using the data folder " + dataDir.string()
                             : "cannot lock " + file.string() + ": " + std::strerror(err);
    ::close(fd);
    return err == EWOULDBLOCK ? Result::Busy : Result::Unusable;
  }
  std::string pid = std::to_string(getpid()) + "\n";
  // The process id only makes the other side's message clearer; the lock works without it.
  bool written = ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
  (void)written;
  fd_ = fd;
  return Result::Held;
}

bool DataFolderLock::isHeld(const std::filesystem::path& dataDir, std::string* holder) {
  std::filesystem::path file = dataDir / kFileName;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  // A shared request conflicts with the exclusive lock of acquire but not with other probes; if
  // granted, it ends with the close below.
  bool busy = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (busy && holder) *holder = holderOf(fd);
  ::close(fd);
  return busy;
}

}  // namespace tumble
