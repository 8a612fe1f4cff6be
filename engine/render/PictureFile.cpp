/*
 * Reads a PNG or JPEG into an image of exactly the requested size, and writes images as PNG.
 * Reading is a chain of checks before the costly work: file kind and byte count, leading bytes,
 * pixel count from the header, and only then decoding; the first failure ends it with a
 * PictureProblem. The decoded surface is cropped to the wanted proportions in fractional source
 * pixels, then averaged down or interpolated up, with colours weighted by alpha either way.
 * Palette surfaces are converted whole beforehand, others a row at a time.
 */
#include "engine/render/PictureFile.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/OutputFile.h"
#include "engine/render/SdlHandles.h"

namespace tumble {

namespace fs = std::filesystem;

namespace {

// Each byte is widened to unsigned before the shift, as a high byte shifted by 24 would not fit a
// signed int. The bytes 0, 0, 1, 0 give 256.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
int bigEndian16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

std::optional<PictureHeader> pngHeader(std::span<const uint8_t> b) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A PNG starts with 8 signature bytes, then the first chunk's 4-byte length and its type at 12,
  // with width at 16 and height at 20: 24 bytes in all. The length test comes first because the
  // comparisons and reads below rely on it.
  if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  uint32_t w = bigEndian32(b.data() + 16), h = bigEndian32(b.data() + 20);
  // The format allows 2^31 - 1 a side; a zero side is no picture.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return PictureHeader{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

/// A start-of-frame marker of any JPEG coding (baseline, progressive, lossless, arithmetic).
bool isStartOfFrame(uint8_t m) { return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc; }

// Hops from marker to marker without looking inside the segments, until a start-of-frame gives the
// size. At the top of the loop i stands where a marker's 0xff must be; running off the end means
// no header.
std::optional<PictureHeader> jpegHeader(std::span<const uint8_t> b) {
  if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
  size_t i = 2;
  while (i + 1 < b.size()) {
    if (b[i] != 0xff) return std::nullopt;
    uint8_t marker = b[i + 1];
    // Steps one byte only, so the second 0xff is tried as the prefix of the real marker.
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;         // image data before any frame
    if (i + 2 > b.size()) return std::nullopt;
    int length = bigEndian16(b.data() + i);
    // The length counts its own two bytes, so anything smaller is malformed. With a valid 16, i
    // moves from the length field to the next marker.
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      // The frame segment holds length (2 bytes), precision (1), height (2) and width (2), so 7
      // bytes must be there, and height comes before width.
      if (i + 7 > b.size()) return std::nullopt;
      int h = bigEndian16(b.data() + i + 3), w = bigEndian16(b.data() + i + 5);
      if (w == 0 || h == 0) return std::nullopt;
      return PictureHeader{PictureFormat::Jpeg, w, h};
    }
    i += static_cast<size_t>(length);
  }
  return std::nullopt;
}

// Leaves image unset, which keeps the rule that a PictureRead has an image exactly when its
// problem is None.
PictureRead failed(PictureProblem problem, std::string detail = {}) {
  PictureRead r;
  r.problem = problem;
  r.detail = std::move(detail);
  return r;
}

/// The whole file, opened without blocking (a pipe put in its place between a check and the open
/// can't stall the game) and checked on the opened descriptor.
PictureRead readBytes(const fs::path& path, const PictureLimits& limits, std::vector<uint8_t>& bytes) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  // Tested before ec, because a missing file may set ec as well and would then be reported as
  // unreadable.
  if (st.type() == fs::file_type::not_found) return failed(PictureProblem::Missing);
  if (ec) return failed(PictureProblem::Unreadable, ec.message());
  if (st.type() != fs::file_type::regular) return failed(PictureProblem::NotAFile);
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed(PictureProblem::Unreadable, std::strerror(errno));
  // Closes the descriptor on every return below; it is created only once the open has succeeded.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return failed(PictureProblem::Unreadable, std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return failed(PictureProblem::NotAFile);
  if (static_cast<uintmax_t>(info.st_size) > limits.maxBytes) return failed(PictureProblem::TooLarge);
  // One byte more than the reported size leaves room for the read that finds the end: a 100-byte
  // file fills 100 of 101 bytes, and the next read returns 0 without the buffer growing.
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(PictureProblem::Unreadable, std::strerror(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
    // A file that grows while it is read is held to the same limit.
    if (got > limits.maxBytes) return failed(PictureProblem::TooLarge);
    // A full buffer means the file is longer than fstat said. Growing it keeps the loop condition
    // true, so the loop leaves only at the end of the file or with an error.
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
  }
  bytes.resize(got);
  return {};
}

/// Row `y` of `surface` as RGBA bytes (the surface is not indexed).
void rowRgba(SDL_Surface* surface, int y, std::vector<uint8_t>& out) {
  // Rows are found by pitch, since a surface may pad them. The conversion is given a pixel format
  // but no palette, which is why indexed surfaces have to be converted beforehand.
  out.resize(static_cast<size_t>(surface->w) * 4);
  const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
  SDL_ConvertPixels(surface->w, 1, surface->format->format, row, surface->pitch, SDL_PIXELFORMAT_RGBA32, out.data(),
                    surface->w * 4);
}

struct Crop {
  double x, y, w, h;  // source pixels
};

// A source wider than wanted loses its sides, any other its top and bottom. For 4000 x 3000 fitted
// to 100 x 100 the crop is 3000 x 3000 from x 500; fitted to 160 x 90 it is 4000 x 2250 from y
// 375.
Crop middleCrop(int srcW, int srcH, int width, int height) {
  double want = static_cast<double>(width) / height;
  if (static_cast<double>(srcW) / srcH > want) {
    double w = srcH * want;
    return {(srcW - w) / 2, 0, w, static_cast<double>(srcH)};
  }
  double h = srcW / want;
  return {0, (srcH - h) / 2, static_cast<double>(srcW), h};
}

/// Averages every source pixel into the target pixel its centre falls in, colours weighted by
/// alpha (so a transparent pixel's colour doesn't bleed in). For crops at least as large as the
/// target; rows are converted one at a time.
Image averageDown(SDL_Surface* surface, const Crop& c, int width, int height) {
  std::vector<double> sums(static_cast<size_t>(width) * height * 5, 0.0);  // r·a, g·a, b·a, a, count
  std::vector<uint8_t> row;
  // The bounds round outward, so source pixels cut by the crop's edge are visited too; the tests
  // on ty and tx keep the indices inside sums.
  int y0 = static_cast<int>(c.y), y1 = std::min(surface->h, static_cast<int>(std::ceil(c.y + c.h)));
  int x0 = static_cast<int>(c.x), x1 = std::min(surface->w, static_cast<int>(std::ceil(c.x + c.w)));
  for (int y = y0; y < y1; ++y) {
    // The row's centre is scaled into target rows: with a 3000-row crop from 0 and a target of
    // 100, row 45 gives 45.5 * 100 / 3000 = 1.52, so it counts towards target row 1.
    int ty = static_cast<int>((y + 0.5 - c.y) * height / c.h);
    if (ty < 0 || ty >= height) continue;
    rowRgba(surface, y, row);
    for (int x = x0; x < x1; ++x) {
      int tx = static_cast<int>((x + 0.5 - c.x) * width / c.w);
      if (tx < 0 || tx >= width) continue;
      const uint8_t* p = &row[static_cast<size_t>(x) * 4];
      double* s = &sums[(static_cast<size_t>(ty) * width + tx) * 5];
      double a = p[3];
      s[0] += p[0] * a;
      s[1] += p[1] * a;
      s[2] += p[2] * a;
      s[3] += a;
      s[4] += 1;
    }
  }
  Image out(width, height);
  for (int i = 0; i < width * height; ++i) {
    const double* s = &sums[static_cast<size_t>(i) * 5];
    uint8_t* p = &out.rgba[static_cast<size_t>(i) * 4];
    // No source pixel fell here; the pixel keeps the zeros Image starts with, and the division by
    // the count is avoided.
    if (s[4] == 0) continue;
    // Colour is divided by the summed alpha, alpha by the pixel count: one opaque red pixel and
    // one fully transparent pixel average to red 255 with alpha 128, not to a darker red.
    for (int k = 0; k < 3; ++k) p[k] = s[3] > 0 ? static_cast<uint8_t>(std::lround(s[k] / s[3])) : 0;
    p[3] = static_cast<uint8_t>(std::lround(s[3] / s[4]));
  }
  return out;
}

/// Samples the crop bilinearly, for crops smaller than the target (the crop is small then).
Image sampleUp(SDL_Surface* surface, const Crop& c, int width, int height) {
  // The crop is first copied out as RGBA from a whole-pixel origin; the fraction dropped here
  // comes back as c.x - x0 and c.y - y0 when sampling.
  int x0 = static_cast<int>(c.x), y0 = static_cast<int>(c.y);
  // Rounded up, kept inside the surface and never below one, so the upper clamp limits cw - 1 and
  // ch - 1 below are not negative.
  int cw = std::max(1, std::min(surface->w - x0, static_cast<int>(std::ceil(c.w))));
  int ch = std::max(1, std::min(surface->h - y0, static_cast<int>(std::ceil(c.h))));
  Image crop(cw, ch);
  std::vector<uint8_t> row;
  for (int y = 0; y < ch; ++y) {
    rowRgba(surface, y0 + y, row);
    std::memcpy(crop.pixel(0, y), &row[static_cast<size_t>(x0) * 4], static_cast<size_t>(cw) * 4);
  }
  Image out(width, height);
  for (int ty = 0; ty < height; ++ty)
    for (int tx = 0; tx < width; ++tx) {
      // Maps the target pixel's centre into the crop; the final 0.5 puts source pixel centres on
      // whole numbers. Going from 2 to 4 pixels gives -0.25, 0.25, 0.75 and 1.25, clamped to 0,
      // 0.25, 0.75 and 1.
      double sx = std::clamp((tx + 0.5) * c.w / width + c.x - x0 - 0.5, 0.0, cw - 1.0);
      double sy = std::clamp((ty + 0.5) * c.h / height + c.y - y0 - 0.5, 0.0, ch - 1.0);
      int ax = static_cast<int>(sx), ay = static_cast<int>(sy);
      // On the last column or row the neighbour is the pixel itself, so nothing past the crop is
      // read.
      int bx = std::min(ax + 1, cw - 1), by = std::min(ay + 1, ch - 1);
      double fx = sx - ax, fy = sy - ay;
      const uint8_t* q[4] = {crop.pixel(ax, ay), crop.pixel(bx, ay), crop.pixel(ax, by), crop.pixel(bx, by)};
      double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      double alpha = 0, rgb[3] = {0, 0, 0};
      for (int k = 0; k < 4; ++k) {
        double a = w[k] * q[k][3];
        alpha += a;
        for (int j = 0; j < 3; ++j) rgb[j] += q[k][j] * a;
      }
      uint8_t* p = out.pixel(tx, ty);
      for (int j = 0; j < 3; ++j) p[j] = alpha > 0 ? static_cast<uint8_t>(std::lround(rgb[j] / alpha)) : 0;
      // The four weights add up to 1, so the weighted alpha needs no division, unlike the colours.
      p[3] = static_cast<uint8_t>(std::lround(alpha));
    }
  return out;
}

}  // namespace

const char* describe(PictureProblem problem) {
  switch (problem) {
    case PictureProblem::None: return "a picture";
    case PictureProblem::Missing: return "there is no such file";
    case PictureProblem::NotAFile: return "it is not a regular file";
    case PictureProblem::Unreadable: return "it cannot be read";
    case PictureProblem::TooLarge: return "the file is too large";
    case PictureProblem::NotAPicture: return "it is not a PNG or JPEG picture";
    case PictureProblem::TooManyPixels: return "the picture has too many pixels";
    case PictureProblem::Damaged: return "the picture is damaged";
  }
  return "unknown problem";
}

// The order of the two tries doesn't matter: a PNG starts with 0x89 and a JPEG with 0xff, so at
// most one matches.
std::optional<PictureHeader> readPictureHeader(std::span<const uint8_t> bytes) {
  if (auto png = pngHeader(bytes)) return png;
  return jpegHeader(bytes);
}

PictureRead readPictureFitted(const fs::path& path, const PictureLimits& limits, int width, int height) {
  // Refused before any file access; middleCrop divides by the height and by the ratio of the two.
  if (width <= 0 || height <= 0) return failed(PictureProblem::Damaged, "no size to fit to");
  std::vector<uint8_t> bytes;
  if (PictureRead r = readBytes(path, limits, bytes); r.problem != PictureProblem::None) return r;
  std::optional<PictureHeader> header = readPictureHeader(bytes);
  if (!header) return failed(PictureProblem::NotAPicture);
  // Multiplied in 64 bits: each side can be up to 2^31 - 1, which would overflow an int.
  if (static_cast<int64_t>(header->width) * header->height > limits.maxPixels)
    return failed(PictureProblem::TooManyPixels,
                  std::to_string(header->width) + " x " + std::to_string(header->height) + " pixels");
  // The stream reads from `bytes` in place, so the vector has to stay alive and unchanged until
  // the decoder is done. The 1 in the next call makes SDL_image close the stream.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SurfaceHandle decoded(IMG_LoadTyped_RW(source, 1, header->format == PictureFormat::Png ? "PNG" : "JPG"));
  if (!decoded) return failed(PictureProblem::Damaged, IMG_GetError());
  // The decoder must have read the picture the header announced, and nothing larger.
  if (decoded->w != header->width || decoded->h != header->height)
    return failed(PictureProblem::Damaged, "its size differs from its header");
  SurfaceHandle converted;
  // Borrowed from whichever handle owns the pixels in use; both handles live until the function
  // returns.
  SDL_Surface* surface = decoded.get();
  if (SDL_ISPIXELFORMAT_INDEXED(surface->format->format)) {
    // A palette picture is a byte a pixel; spread whole, it is no larger than a true-colour one.
    converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted) return failed(PictureProblem::Damaged, SDL_GetError());
    surface = converted.get();
  }
  // Some surfaces only have valid pixels while locked, and the scalers read them directly.
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  Crop crop = middleCrop(surface->w, surface->h, width, height);
  PictureRead r;
  // Averaging needs at least one source pixel per target pixel on both axes, or gaps would stay
  // transparent. For a 100 x 100 target, a 3000 x 3000 crop is averaged and a 50 x 50 one
  // interpolated.
  r.image = crop.w >= width && crop.h >= height ? averageDown(surface, crop, width, height)
                                                : sampleUp(surface, crop, width, height);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return r;
}

bool writePng(const Image& image, const fs::path& path, std::string* why) {
  auto fail = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (image.empty()) return fail("the picture is empty");
  // The surface borrows the image's pixels without copying; the cast is there because SDL takes a
  // non-const pointer.
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return fail(SDL_GetError());
  // Encoded in memory first: the file is then written whole, as OutputFile.h says for what is there.
  std::string png;
  // A stream of our own whose data1 points at `png`, so what the encoder writes is appended to the
  // string.
  SDL_RWops* out = SDL_AllocRW();
  if (!out) return fail(SDL_GetError());
  out->type = SDL_RWOPS_UNKNOWN;
  out->hidden.unknown.data1 = &png;
  out->size = [](SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); };
  // Ignores the requested position and reports the end, so the stream can only grow.
  out->seek = [](SDL_RWops* rw, Sint64, int) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  // Returns the number of items, not bytes, as SDL_RWops expects; fewer than count would mean a
  // failed write.
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  // Frees only the stream; the string is a local of writePng and is still needed after the encoder
  // closes it.
  out->close = [](SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  };
  if (IMG_SavePNG_RW(surface.get(), out, 1) != 0) return fail(IMG_GetError());
  std::string error;
  if (!writeOutputFile(path, png, error)) return fail(error);
  return true;
}

}  // namespace tumble
