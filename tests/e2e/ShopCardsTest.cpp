// The menu shop's doll cards, drawn headless at 640 x 360 (half the design size): each locked doll
// is shown in its own colours, with the lock as a badge in the card's corner rather than a dark
// cover over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "Picture.h"
#include "RunTumble.h"

namespace tumble::test {
namespace {

SDL_Color hex(const char* h) {
  unsigned r = 0, g = 0, b = 0;
  std::sscanf(h, "#%02x%02x%02x", &r, &g, &b);
  return {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), 255};
}

bool near(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(ShopCardsTest, LockedDollsShowInTheirOwnColoursWithTheLockAsACornerBadge) {
  TempDir data("shop-cards");
  const std::string today = dailyRewardCollected(data.path);
  std::ofstream(data.path / "shop.txt") << "20 tap 480 319\n90 end\n";  // the main menu's Shop button
  std::filesystem::path png = data.path / "shop.png";
  Result r = runTumble("--size 640x360 --screenshot " + shellQuoted(png) + " --input " +
                       shellQuoted(data.path / "shop.txt") + " --data-dir " + data.arg() + today);
  ASSERT_EQ(r.exitCode, 0) << r.out;
  Picture shop(png);
  ASSERT_TRUE(shop.surface);
  // The first row: the priced dolls 1 to 5 (the free doll is not sold), a card every 92 pixels.
  // Each doll's main colour (content/dolls/dolls.json) shows in its card's picture.
  const char* colours[] = {"#d83a34", "#b48ad6", "#9aa6b2", "#ff7fb0", "#f4f4f4"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(colours[i]);
    const int cx = 135 + 92 * i, cy = 155;
    SDL_Color want = hex(colours[i]);
    EXPECT_GT(shop.count(cx - 37, cy - 29, cx + 37, cy + 29, [&](SDL_Color c) { return near(c, want, 10); }), 40)
        << "the doll in its own colour";
    // The badge's gold ring in the card's top-right corner.
    EXPECT_GT(shop.count(cx + 20, cy - 46, cx + 42, cy - 24, [](SDL_Color c) { return near(c, hex("#e8a21c"), 30); }),
              10)
        << "the lock badge";
  }
}

}  // namespace
}  // namespace tumble::test
