// An atlas page that starts small and grows with what is packed into it: pictures keep their
// place and pixels, the page stops at its limit, and a texture drawn with before a growth lives on
// until the frame ends.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AtlasPage.h"
#include "engine/render/SdlHandles.h"

namespace tumble {
namespace {

Image filled(int w, int h, const Color& c) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setColor(x, y, c);
  return img;
}

TEST(AtlasPage, GrowsWhenFullKeepingEveryPictureWhereItWasUpToItsLimit) {
  AtlasPage page(64, 256);
  const Color red = Color::fromHex("#ff0000"), blue = Color::fromHex("#0000ff");
  std::vector<SDL_Rect> placed;
  for (int i = 0; i < 4; ++i) placed.push_back(page.insert(filled(30, 30, red)).value());
  EXPECT_EQ(page.size(), 64) << "four 30-pixel pictures fill the first size";
  SDL_Rect grown = page.insert(filled(40, 40, blue)).value();
  EXPECT_EQ(page.size(), 128);
  for (const SDL_Rect& r : placed) EXPECT_EQ(page.pixels().colorAt(r.x + 5, r.y + 5), red) << r.x << "," << r.y;
  EXPECT_EQ(page.pixels().colorAt(grown.x + 20, grown.y + 20), blue);
  for (const SDL_Rect& r : placed) {
    SDL_Rect overlap;
    EXPECT_FALSE(SDL_IntersectRect(&r, &grown, &overlap));
  }
  EXPECT_TRUE(page.insert(filled(100, 100, blue)));
  EXPECT_EQ(page.size(), 256);
  EXPECT_FALSE(page.insert(filled(200, 200, blue))) << "full at its limit";
  EXPECT_EQ(page.size(), 256);
  EXPECT_EQ(page.pixels().colorAt(placed[0].x + 5, placed[0].y + 5), red);
}

TEST(AtlasPage, APictureLargerThanTheFirstSizeGrowsThePageAsOftenAsItNeeds) {
  AtlasPage page(32, 1024);
  ASSERT_TRUE(page.insert(filled(200, 100, Color::fromHex("#ffffff"))));
  EXPECT_EQ(page.size(), 256);
}

TEST(AtlasPage, TheTextureOfTheSizeBeforeAGrowthLivesUntilTheFrameEnds) {
  SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    AtlasPage page(32, 128);
    ASSERT_TRUE(page.insert(filled(20, 20, Color::fromHex("#00ff00"))));
    SDL_Texture* before = page.texture(renderer);
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(page.insert(filled(20, 20, Color::fromHex("#00ff00"))));
    ASSERT_EQ(page.size(), 64);
    SDL_Texture* after = page.texture(renderer);
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(after, nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, 64);
    // What the frame queued with the first texture is still drawn from it.
    ASSERT_EQ(SDL_QueryTexture(before, nullptr, nullptr, &w, &h), 0) << SDL_GetError();
    EXPECT_EQ(w, 32);
    page.endFrame();
    EXPECT_EQ(page.texture(renderer), after);
  }
  SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace tumble
