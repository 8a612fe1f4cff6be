// Pictures from outside the game: only regular PNG and JPEG files within the byte and pixel
// limits are decoded (the pixel count read from the header first), and what is decoded is the
// picture's middle, fitted to the size asked for.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "../platform/TempDir.h"
#include "engine/render/PictureFile.h"
#include "engine/render/SdlHandles.h"

namespace tumble {
namespace {

using test::TempDir;
using test::writeFile;

/// `w` × `h` pixels: red on the left third, green in the middle, blue on the right.
Image thirds(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.pixel(x, y);
      // Whole-number division gives the third: with w = 300, x 0..99 gives 0, 100..199 gives 1 and
      // 200..299 gives 2.
      int third = x * 3 / w;
      p[0] = third == 0 ? 255 : 0;
      p[1] = third == 1 ? 255 : 0;
      p[2] = third == 2 ? 255 : 0;
      p[3] = 255;
    }
  return img;
}

void writeJpeg(const Image& img, const std::filesystem::path& file) {
  // The surface uses the image's own pixels without copying them, so the image must outlive it.
  // The cast is there because SDL takes a non-const pointer; saving only reads.
  SurfaceHandle s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width, img.height, 32,
                                                     img.width * 4, SDL_PIXELFORMAT_RGBA32));
  // A failed assertion here leaves only this helper; the calling test goes on and then meets a
  // missing file.
  ASSERT_TRUE(s);
  ASSERT_EQ(IMG_SaveJPG(s.get(), file.c_str(), 95), 0) << IMG_GetError();
}

std::string bytesOf(std::initializer_list<int> b) {
  // Bytes are added one by one so that zeros stay part of the string, where a plain literal would
  // end at the first. Taking ints allows values above 127, such as 0x89.
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

/// A PNG's signature and header chunk announcing `w` × `h`, and nothing after it.
std::string pngHeaderOnly(uint32_t w, uint32_t h) {
  std::string s = bytesOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
  // Highest byte first, as PNG stores its numbers: 4000 becomes 00 00 0f a0.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
  // Five bytes complete the 13 announced for the chunk; the last four fill the place of its
  // checksum with zeros, so a strict decoder would not accept this header.
  s += bytesOf({8, 6, 0, 0, 0, 0, 0, 0, 0});
  return s;
}

TEST(PictureFile, APngAndAJpegAreCroppedToTheirMiddleAndScaled) {
  TempDir dir;
  ASSERT_TRUE(writePng(thirds(300, 100), dir / "wide.png"));
  writeJpeg(thirds(300, 100), dir / "wide.jpg");
  for (const char* name : {"wide.png", "wide.jpg"}) {
    SCOPED_TRACE(name);
    // Squeezing the whole picture into the square instead of cropping it would put red at x 0 and
    // blue at x 15.
    PictureRead r = readPictureFitted(dir / name, {}, 16, 16);
    ASSERT_EQ(r.problem, PictureProblem::None) << r.detail;
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.image->width, 16);
    EXPECT_EQ(r.image->height, 16);
    // The square middle of a 3:1 picture is its green third, edge to edge.
    for (int x : {0, 8, 15}) {
      Color c = r.image->colorAt(x, 8);
      // The bounds are loose because JPEG doesn't keep colours exactly.
      EXPECT_LT(c.r, 0.15f) << x;
      EXPECT_GT(c.g, 0.85f) << x;
      EXPECT_LT(c.b, 0.15f) << x;
      EXPECT_GT(c.a, 0.99f);
    }
  }
}

TEST(PictureFile, APictureSmallerThanTheTargetIsScaledUp) {
  TempDir dir;
  Image tiny(2, 2);
  tiny.setColor(0, 0, Color(1, 0, 0, 1));
  tiny.setColor(1, 0, Color(1, 0, 0, 1));
  tiny.setColor(0, 1, Color(0, 0, 1, 1));
  tiny.setColor(1, 1, Color(0, 0, 1, 1));
  ASSERT_TRUE(writePng(tiny, dir / "tiny.png"));
  PictureRead r = readPictureFitted(dir / "tiny.png", {}, 32, 32);
  ASSERT_TRUE(r.image) << describe(r.problem);
  // The outermost rows are read because scaling may blend red and blue towards the middle. Both
  // columns are alike, so x doesn't matter.
  EXPECT_GT(r.image->colorAt(16, 0).r, 0.95f) << "the top row is red";
  EXPECT_GT(r.image->colorAt(16, 31).b, 0.95f) << "the bottom row is blue";
}

TEST(PictureFile, TheHeaderGivesFormatAndSizeWithoutDecoding) {
  auto png = pngHeaderOnly(4000, 3000);
  auto h = readPictureHeader({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
  ASSERT_TRUE(h);
  EXPECT_EQ(h->format, PictureFormat::Png);
  EXPECT_EQ(h->width, 4000);
  EXPECT_EQ(h->height, 3000);
  // A JPEG whose frame header comes after an application segment and fill bytes.
  std::string jpeg = bytesOf({0xff, 0xd8, 0xff, 0xe0, 0, 4, 'J', 'F', 0xff, 0xff, 0xc2, 0, 11, 8, 0x02, 0x58, 0x03,
                              0x20, 3, 1, 0x22, 0});
  // The first segment's length of 4 counts its own two bytes, leaving J and F as content. In the
  // frame header the height comes before the width: 02 58 is 600 and 03 20 is 800.
  h = readPictureHeader({reinterpret_cast<const uint8_t*>(jpeg.data()), jpeg.size()});
  ASSERT_TRUE(h);
  EXPECT_EQ(h->format, PictureFormat::Jpeg);
  EXPECT_EQ(h->width, 800);
  EXPECT_EQ(h->height, 600);
  std::string text = "just some text, long enough to be read as a header";
  EXPECT_FALSE(readPictureHeader({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
  // 20 bytes end right after the width, so the height is missing.
  std::string cut = png.substr(0, 20);
  EXPECT_FALSE(readPictureHeader({reinterpret_cast<const uint8_t*>(cut.data()), cut.size()}));
}

TEST(PictureFile, WhatIsNoUsablePictureIsRefusedWithItsReason) {
  TempDir dir;
  ASSERT_TRUE(writePng(thirds(60, 60), dir / "good.png"));
  std::string good = test::readFile(dir / "good.png");
  writeFile(dir / "notes.png", "these are words, not pixels\n");
  writeFile(dir / "empty.jpg", "");
  // The first half still holds a whole header, so the file passes for a PNG and the fault shows
  // only when its pixels are decoded.
  writeFile(dir / "cut.png", good.substr(0, good.size() / 2));
  // A few hundred bytes that claim a picture of 10^10 pixels: refused before any decoding.
  writeFile(dir / "huge.png", pngHeaderOnly(100000, 100000) + std::string(200, '\0'));
  // The name ends like a picture's, so the refusal has to come from the kind of file and not from
  // its extension.
  std::filesystem::create_directory(dir / "folder.png");
  ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  PictureLimits small;
  // One byte under the size of the good file, which is also read with the default limits below, so
  // the limit alone makes the difference.
  small.maxBytes = good.size() - 1;

  struct Case {
    const char* file;
    PictureLimits limits;
    PictureProblem problem;
  };
  const Case cases[] = {
      {"missing.png", {}, PictureProblem::Missing},
      {"folder.png", {}, PictureProblem::NotAFile},
      {"pipe.png", {}, PictureProblem::NotAFile},  // never opened, so never waited on
      {"notes.png", {}, PictureProblem::NotAPicture},
      {"empty.jpg", {}, PictureProblem::NotAPicture},
      {"cut.png", {}, PictureProblem::Damaged},
      {"huge.png", {}, PictureProblem::TooManyPixels},
      {"good.png", small, PictureProblem::TooLarge},
      {"good.png", {}, PictureProblem::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PictureRead r = readPictureFitted(dir / c.file, c.limits, 8, 8);
    EXPECT_EQ(r.problem, c.problem) << describe(r.problem) << " " << r.detail;
    // An image comes back exactly when there is no problem; a refused file never yields a partial
    // one.
    EXPECT_EQ(static_cast<bool>(r.image), c.problem == PictureProblem::None);
  }
}

TEST(PictureFile, AFileThatCannotBeOpenedIsUnreadable) {
  // Permissions don't stop the superuser, so the read would succeed and the check below would
  // fail.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads any file";
  TempDir dir;
  ASSERT_TRUE(writePng(thirds(8, 8), dir / "locked.png"));
  std::filesystem::permissions(dir / "locked.png", std::filesystem::perms::none);
  EXPECT_EQ(readPictureFitted(dir / "locked.png", {}, 8, 8).problem, PictureProblem::Unreadable);
}

TEST(PictureFile, WritingAPngLeavesNoPartialFileBehind) {
  TempDir dir;
  Image img = thirds(9, 3);
  ASSERT_TRUE(writePng(img, dir / "out.png"));
  EXPECT_FALSE(std::filesystem::exists(dir / "out.png.part"));
  // Asking for the picture's own size means no cropping or scaling, and PNG is lossless, so the
  // bytes must come back identical.
  PictureRead back = readPictureFitted(dir / "out.png", {}, 9, 3);
  ASSERT_TRUE(back.image);
  EXPECT_EQ(back.image->rgba, img.rgba);
  std::string why;
  // A missing parent folder makes the write fail, and the reason is handed back through the last
  // argument.
  EXPECT_FALSE(writePng(img, dir / "no-such-folder" / "out.png", &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace tumble
