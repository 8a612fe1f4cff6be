/*
 * Reads and writes pixels as four bytes in the order red, green, blue, alpha, and loads pictures
 * into that form. Loading goes from file bytes through SDL_image's decoder and a format conversion
 * to a copy by rows. The overload with `error` reports a failure to the caller; the other calls it
 * and logs the reason.
 */
#include "engine/render/Image.h"

#include <SDL_image.h>

#include <cassert>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/render/SdlHandles.h"

namespace tumble {

namespace {
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(math::clamp01(v) * 255.0f)); }
}  // namespace

Color Image::colorAt(int x, int y) const {
  // A byte survives the way to a float and back through `setColor`: 128 becomes about 0.502 and
  // rounds to 128 again.
  const uint8_t* p = pixel(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::setColor(int x, int y, const Color& c) {
  uint8_t* p = pixel(x, y);
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

void Image::blit(const Image& src, int x, int y) {
  // Nothing is clipped: the caller must make sure the source fits. Pixels are replaced, alpha
  // included, not blended.
  assert(x >= 0 && y >= 0 && x + src.width <= width && y + src.height <= height && "Image::blit: outside");
  for (int row = 0; row < src.height; ++row)
    std::memcpy(pixel(x, y + row), src.pixel(0, row), static_cast<size_t>(src.width) * 4);
}

std::optional<Image> Image::load(const std::filesystem::path& path) {
  std::string error;
  std::optional<Image> img = load(path, error);
  if (!img) logLine(path.string() + ": " + error);
  return img;
}

std::optional<Image> Image::load(const std::filesystem::path& path, std::string& error) {
  // Through the one reader of content files: a FIFO named like a picture would hold the open.
  std::string why;
  std::optional<std::string> bytes = readTextFile(path, kMaxFileBytes, why);
  if (!bytes) {
    error = "cannot read the picture: " + why;
    return std::nullopt;
  }
  // SDL reads straight from `bytes`, so that must outlive the decoding. The final 1 has SDL_image
  // close the stream, also on failure.
  SurfaceHandle raw(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
  if (!raw) {
    error = std::string("cannot read the picture: ") + IMG_GetError();
    return std::nullopt;
  }
  SurfaceHandle rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return std::nullopt;
  }
  Image img(rgba->w, rgba->h);
  // Surface rows may be padded, so `pitch` can exceed four bytes per pixel and each row is copied
  // separately.
  for (int row = 0; row < img.height; ++row)
    std::memcpy(img.pixel(0, row), static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch,
                static_cast<size_t>(img.width) * 4);
  return img;
}

}  // namespace tumble
