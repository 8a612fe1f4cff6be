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

/// Writes `bytes` to `path` as above; false with `why` when it can't.
bool writeOutputFile(const std::filesystem::path& path, std::string_view bytes, std::string& why);

enum class OutputMode { Append, Replace };
/// Opens `path` for writing as it goes (a log), in place: a regular file (or a new one) is
/// appended to or emptied, a character device or a FIFO that something reads is written, the rest
/// is refused. The descriptor, or -1 with `why`.
int openOutputStream(const std::filesystem::path& path, OutputMode mode, std::string& why);

}  // namespace tumble
