#include "engine/core/Log.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cerrno>

#include "engine/core/OutputFile.h"

namespace tumble {
namespace {
struct LogState {
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::string filePath;
  std::vector<LogCapture*> captures;
};
LogState& state() {
  static LogState s;
  return s;
}

// A log that cannot be written is said on standard error, whatever goes there otherwise: it is
// the one place left to say it.
void reportLogFailure(const std::string& what) {
  std::string line = "tumble: " + what + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void logLine(std::string_view line) {
  LogState& s = state();
  if (s.toStderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    if (std::fflush(s.file) != 0 || std::ferror(s.file)) {
      // Once: the file is given up, so a full disk does not repeat this on every line.
      reportLogFailure("cannot write the log to " + s.filePath + ": " + std::strerror(errno) +
                       "; the rest of this session's log is lost");
      std::fclose(s.file);
      s.file = nullptr;
      s.filePath.clear();
    }
  }
  for (LogCapture* c : s.captures) c->lines_.emplace_back(line);
}

namespace log {
void setStderr(bool on) { state().toStderr = on; }

bool openFile(const std::string& path, FileMode mode) {
  closeFile();
  // A FIFO nobody reads, a folder or a disk device at the name is refused rather than waited on or
  // written over.
  std::string why;
  int fd = openOutputStream(path, mode == FileMode::Append ? OutputMode::Append : OutputMode::Replace, why);
  if (fd >= 0 && !(state().file = fdopen(fd, mode == FileMode::Append ? "a" : "w"))) {
    why = std::strerror(errno);
    ::close(fd);
  }
  if (!state().file) {
    reportLogFailure("cannot open the log file " + path + ": " + why);
    return false;
  }
  state().filePath = path;
  return true;
}

void closeFile() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
  state().filePath.clear();
}

const std::string& filePath() { return state().filePath; }
}  // namespace log

LogCapture::LogCapture() { state().captures.push_back(this); }
LogCapture::~LogCapture() { std::erase(state().captures, this); }

bool LogCapture::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace tumble
