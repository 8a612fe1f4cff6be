#pragma once
// Plain diagnostic lines without levels. Sinks: stderr (on by default), a file, and captures that
// tests install to read what was logged.
#include <string>
#include <string_view>
#include <vector>

namespace tumble {

void logLine(std::string_view line);

namespace log {
/// Turns the stderr sink on or off (tests of noisy paths switch it off).
void setStderr(bool on);
enum class FileMode { Append, Replace };
/// Also writes every line to `path` (appended, or over what the file held); returns false when it
/// cannot be opened, or is what a log is never written to (a FIFO nothing reads, a folder: see
/// OutputFile.h). Either failure, at the open or at a later write (a full disk), is said once on
/// standard error, whether or not the log goes there; a file that fails a write is given up.
bool openFile(const std::string& path, FileMode mode = FileMode::Append);
void closeFile();
/// The file the log is written to, empty when none is open.
const std::string& filePath();
}  // namespace log

/// Collects every line logged while it lives; nests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  friend void logLine(std::string_view line);
  std::vector<std::string> lines_;
};

}  // namespace tumble
