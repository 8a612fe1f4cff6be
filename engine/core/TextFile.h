#pragma once
// Reading a whole file whose path comes from outside (a content file, a replay, an input script)
// without trusting what is at the path. Only a regular file is opened: a FIFO would block the
// read, a device (/dev/zero) never ends, a folder or a link that leads round in a circle would
// throw out of the standard streams. The bytes read are bounded before anything is allocated.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tumble {

/// The most bytes a content file may hold. Every shipped one is under 11 KB; this leaves room for
/// a level of one's own four hundred times that size.
inline constexpr size_t kMaxContentFileBytes = size_t{4} << 20;

/// The bytes of the regular file at `file` (links followed), at most `maxBytes` of them; none with
/// `error` set to "the file is missing", "a link that leads round in a circle", "a folder, not a
/// file", "not a regular file (a FIFO, a device or a socket)", "the file holds N bytes, more than
/// the M a file may hold" or "the file cannot be read (why)". Never throws.
std::optional<std::string> readTextFile(const std::filesystem::path& file, size_t maxBytes, std::string& error);

}  // namespace tumble
