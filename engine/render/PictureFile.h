#pragma once
// A picture file from outside the game (a photo the player hands over), read with care: it must be
// a regular file within a size limit, a PNG or JPEG by its first bytes, of a pixel count within a
// limit read from its header before a pixel is decoded; then it is decoded and fitted (its middle
// cropped to the wanted proportions, scaled by averaging) so a large photo never sits in memory
// whole as RGBA.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "engine/render/Image.h"

namespace tumble {

struct PictureLimits {
  uintmax_t maxBytes = 16u << 20;   ///< file size
  int64_t maxPixels = 24'000'000;   ///< width × height, from the header
};

enum class PictureProblem {
  None,
  Missing,        ///< no such file
  NotAFile,       ///< a folder, a device, a pipe...
  Unreadable,     ///< it can't be opened or read
  TooLarge,       ///< more bytes than the limit
  NotAPicture,    ///< neither PNG nor JPEG by its first bytes
  TooManyPixels,  ///< more pixels than the limit
  Damaged,        ///< a PNG or JPEG that does not decode
};

/// A plain English description of `problem`, for logs and the terminal.
const char* describe(PictureProblem problem);

enum class PictureFormat { Png, Jpeg };

struct PictureHeader {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

/// The format and size of the picture whose file starts with `bytes` (none when it is neither a
/// PNG nor a JPEG, or its header is cut short). Decodes nothing.
std::optional<PictureHeader> readPictureHeader(std::span<const uint8_t> bytes);

struct PictureRead {
  std::optional<Image> image;  ///< set exactly when `problem` is None
  PictureProblem problem = PictureProblem::None;
  std::string detail;  ///< what the system or the decoder said, for the log
};

/// Reads the picture at `path` within `limits` and returns its middle, cropped to `width`:`height`
/// and scaled to `width` × `height` pixels (straight alpha).
PictureRead readPictureFitted(const std::filesystem::path& path, const PictureLimits& limits, int width, int height);

/// Writes `image` as a PNG at `path` whole, as `writeOutputFile` writes (a regular file is replaced
/// through a temporary beside it, so a crash never leaves half a picture; a device is written in
/// place; a folder or a FIFO nothing reads is refused); false, with `why`, when it can't.
bool writePng(const Image& image, const std::filesystem::path& path, std::string* why = nullptr);

}  // namespace tumble
