// Painting pictures into a picture: where a source rectangle lands on a parallelogram, how it
// blends, and that nothing is written outside the target.
#include <gtest/gtest.h>

#include "engine/render/ImagePaint.h"

namespace tumble {
namespace {

const Color kRed = Color::fromHex("#ff0000"), kGreen = Color::fromHex("#00ff00"), kBlue = Color::fromHex("#0000ff"),
            kWhite = Color::fromHex("#ffffff"), kBlack = Color::fromHex("#000000");

/// A 2 x 2 picture in a 4 x 4 one: red and green on the top row, blue and white below.
Image quadrants(SDL_Rect& rect) {
  Image src(4, 4);
  src.setColor(1, 1, kRed);
  src.setColor(2, 1, kGreen);
  src.setColor(1, 2, kBlue);
  src.setColor(2, 2, kWhite);
  rect = {1, 1, 2, 2};
  return src;
}

TEST(ImagePaint, TheSourceRectangleLandsOnTheParallelogramTheCornersGive) {
  SDL_Rect rect;
  Image src = quadrants(rect);
  struct Case {
    const char* what;
    Vec2 corners[3];  // bottom-left, bottom-right, top-left of the source, in target pixels
    Color topLeft, topRight, bottomLeft, bottomRight;
  };
  for (const Case& c : {Case{"upright", {{0, 20}, {20, 20}, {0, 0}}, kRed, kGreen, kBlue, kWhite},
                        Case{"flipped left to right", {{20, 20}, {0, 20}, {20, 0}}, kGreen, kRed, kWhite, kBlue},
                        Case{"turned a quarter", {{20, 20}, {20, 0}, {0, 20}}, kGreen, kWhite, kRed, kBlue}}) {
    Image target(20, 20);
    fillImage(target, kBlack);
    paintImage(target, src, rect, c.corners, Color::white());
    EXPECT_EQ(target.colorAt(4, 4), c.topLeft) << c.what;
    EXPECT_EQ(target.colorAt(15, 4), c.topRight) << c.what;
    EXPECT_EQ(target.colorAt(4, 15), c.bottomLeft) << c.what;
    EXPECT_EQ(target.colorAt(15, 15), c.bottomRight) << c.what;
  }
}

TEST(ImagePaint, ATintAndTranslucencyBlendOverWhatIsThereAndNothingFallsOutsideTheTarget) {
  SDL_Rect rect;
  Image src = quadrants(rect);
  Image target(10, 10);
  fillImage(target, kBlack);
  // Half of it hangs off the right and the bottom.
  Vec2 corners[3] = {{5, 15}, {15, 15}, {5, 5}};
  paintImage(target, src, rect, corners, Color{1, 1, 1, 0.5f});
  Color red = target.colorAt(7, 7);
  EXPECT_NEAR(red.r, 0.5f, 0.01f);
  EXPECT_NEAR(red.g, 0, 0.01f);
  EXPECT_FLOAT_EQ(red.a, 1);
  EXPECT_EQ(target.colorAt(2, 2), kBlack) << "outside the parallelogram";
  Image canvas(8, 8);
  Image dot(4, 4);
  fillImage(dot, kGreen);
  blendImage(canvas, dot, 6, -2);  // only its bottom-left quarter is inside
  EXPECT_EQ(canvas.colorAt(7, 1), kGreen);
  EXPECT_EQ(canvas.colorAt(5, 1).a, 0);
  EXPECT_EQ(canvas.colorAt(7, 2).a, 0);
}

}  // namespace
}  // namespace tumble
