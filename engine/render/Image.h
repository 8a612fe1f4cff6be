#pragma once
// A picture in memory: straight-alpha RGBA bytes, row by row from the top.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tumble {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  ///< width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  Color colorAt(int x, int y) const;
  void setColor(int x, int y, const Color& c);
  /// Copies `src` with its top-left corner at (x, y); the caller keeps it inside.
  void blit(const Image& src, int x, int y);

  /// The largest picture file `load` reads (a 4096-pixel square picture, barely compressed).
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;
  /// A PNG (or any format SDL_image reads) of a regular file of at most kMaxFileBytes, as RGBA;
  /// none, with a log line, when it can't be read.
  static std::optional<Image> load(const std::filesystem::path& path);
  /// The same without the log line: `error` says what is wrong with the file.
  static std::optional<Image> load(const std::filesystem::path& path, std::string& error);
};

}  // namespace tumble
