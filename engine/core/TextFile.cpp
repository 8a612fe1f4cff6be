#include "engine/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/KeptFiles.h"

namespace tumble {

namespace {

std::string kindProblem(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file (a FIFO, a device or a socket)";
}

std::string openProblem(int err) {
  if (err == ENOENT || err == ENOTDIR) return "the file is missing";
  if (err == ELOOP) return "a link that leads round in a circle";
  return std::string("the file cannot be read (") + std::strerror(err) + ")";
}

std::string sizeProblem(uintmax_t bytes, size_t maxBytes) {
  return "the file holds " + std::to_string(bytes) + " bytes, more than the " + std::to_string(maxBytes) +
         " a file may hold";
}

std::optional<std::string> readWhole(const std::filesystem::path& file, size_t maxBytes, std::string& error);

// Closes the descriptor however the read ends.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& file, size_t maxBytes, std::string& error) {
  if (auto bytes = kept::bytes(file); bytes && bytes->size() <= maxBytes) return bytes;
  std::optional<std::string> bytes = readWhole(file, maxBytes, error);
  if (bytes) kept::keepBytes(file, *bytes);
  return bytes;
}

namespace {

std::optional<std::string> readWhole(const std::filesystem::path& file, size_t maxBytes, std::string& error) {
  // What is at the path is looked at before it is opened: opening a device can do things of its own.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    error = openProblem(errno);
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = kindProblem(st);
    return std::nullopt;
  }
  // Non-blocking, so that a FIFO put there since the look above cannot hold the open.
  Descriptor d{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (d.fd < 0) {
    error = openProblem(errno);
    return std::nullopt;
  }
  if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = kindProblem(st);
    return std::nullopt;
  }
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    error = sizeProblem(static_cast<uintmax_t>(st.st_size), maxBytes);
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t have = 0;
  // The file may grow while it is read: one byte past the limit tells.
  for (;;) {
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) {
        error = sizeProblem(bytes.size(), maxBytes);
        return std::nullopt;
      }
      bytes.resize(std::min(maxBytes + 1, std::max<size_t>(bytes.size() * 2, 4096)));
    }
    ssize_t got = ::read(d.fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = openProblem(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  if (have > maxBytes) {
    error = sizeProblem(have, maxBytes);
    return std::nullopt;
  }
  bytes.resize(have);
  return bytes;
}

}  // namespace

}  // namespace tumble
