#pragma once
// Writing a file that the player named (--record, --screenshot, --plot, --csv, --log) or one of the
// game's own, respecting whatever stands at the name:
// - a regular file, or a name where nothing is, gets a new file renamed over it, so that a failed
//   write leaves what was there (a link to a regular file replaces the file it points to);
// - a character device or a FIFO that something reads (/dev/stdout, a pipe) is written in place,
//   never replaced;
// - a folder, a socket, a block device, a FIFO nothing reads (the write would wait for ever) or a
//   link to nothing is refused, and left as it is.
// The reasons given (`why`) don't repeat the path: "it is a folder", "No space left on device".
#include <filesystem>
#include <string>
#include <string_view>

namespace tumble {

/// The moment now in UTC as "YYYYMMDD-HHMMSS", for the name of a file set aside beside another.
std::string utcStamp();

/// Writes `bytes` to `path` as above; false with `why` when it can't.
bool writeOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string& why);

enum class OutputMode { Append, Replace };
/// Opens `path` for writing as it goes (a log), in place: a regular file (or a new one) is
/// appended to or emptied, a character device or a FIFO that something reads is written, the rest
/// is refused. The descriptor, or -1 with `why`.
int openOutputStream(const std::filesystem::path& path, OutputMode mode, std::string& why);

/// A file the player named that is written as it goes and only stands under its name once it is
/// whole (a video clip), by the same rules: a regular file or a free name gets a new file beside
/// it, renamed over the name by `commit` and removed when the writer is dropped without it (a
/// failed write, a full disk: no partial file is left); a character device or a FIFO that
/// something reads is written in place and is not seekable; the rest is refused.
class OutputFileWriter {
 public:
  OutputFileWriter() = default;
  /// Removes the file being written unless it was committed.
  ~OutputFileWriter();
  OutputFileWriter(const OutputFileWriter&) = delete;
  OutputFileWriter& operator=(const OutputFileWriter&) = delete;

  /// Opens `path` for writing as above; false with `why`.
  bool open(const std::filesystem::path& path, std::string& why);
  bool isOpen() const { return fd_ >= 0; }
  /// The descriptor written to (the new file, or the device in place); -1 when not open.
  int fd() const { return fd_; }
  /// Whether the writer may seek and read back what it wrote (a new file, not a device or FIFO).
  bool seekable() const { return !part_.empty(); }
  /// The new file while it is being written (empty in place): for a library that reads back.
  const std::filesystem::path& partPath() const { return part_; }
  /// Writes all of `bytes` at the current offset; false with `why` (the system's reason).
  bool write(std::string_view bytes, std::string& why);
  /// Syncs and closes the file and puts it under its name; false with `why`, the file removed.
  bool commit(std::string& why);
  /// Closes and removes the file being written (a device or FIFO is only closed).
  void abandon();

 private:
  std::filesystem::path target_, part_;
  int fd_ = -1;
  bool replacing_ = false;  // a regular file stands at target_ (else the name was free)
};

}  // namespace tumble
