// Opaque shapes painted over each other fill each pixel about once: each is cut to what the
// opaque shapes after it hide, and what shows is what painting them all whole would show.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/render/CoveredPolygons.h"
#include "engine/render/DrawList.h"

namespace tumble::testing {
namespace {

constexpr int kW = 200, kH = 100;

struct Canvas {
  Canvas() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 at(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] | 0xff000000;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

std::vector<SDL_Vertex> box(float x0, float y0, float x1, float y1, SDL_Color c) {
  return {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {0, 0}}, {{x1, y1}, c, {0, 0}}, {{x0, y1}, c, {0, 0}}};
}

std::vector<SDL_Vertex> triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col) {
  return {{{a.x, a.y}, col, {0, 0}}, {{b.x, b.y}, col, {0, 0}}, {{c.x, c.y}, col, {0, 0}}};
}

/// The shapes painted whole, one after another, and then painted through `CoveredPolygons`: the
/// pixels must match and the second must fill no more than `most` screens.
void expectSamePictureWithLessFill(const std::vector<std::pair<std::vector<SDL_Vertex>, bool>>& shapes, double most,
                                   ScreenCover front = ScreenCover({0, 0, kW, kH})) {
  Canvas whole, cut;
  DrawList plain(whole.renderer);
  for (const auto& [v, opaque] : shapes) {
    int idx[186], k = 0;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
      idx[k++] = 0;
      idx[k++] = i;
      idx[k++] = i + 1;
    }
    plain.triangles(nullptr, v.data(), static_cast<int>(v.size()), idx, k);
  }
  plain.flush();
  CoveredPolygons polygons;
  for (const auto& [v, opaque] : shapes) polygons.add(v.data(), static_cast<int>(v.size()), opaque);
  DrawList list(cut.renderer);
  polygons.draw(list, front);
  list.flush();
  // Edges cut at new corners may take a pixel to the other side; no pixel may be left unpainted.
  int differing = 0, gaps = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      differing += whole.at(x, y) != cut.at(x, y);
      gaps += cut.at(x, y) == 0xff000000u && whole.at(x, y) != 0xff000000u;
    }
  EXPECT_LE(differing, kW * kH / 100) << "pixels that differ from the shapes painted whole";
  EXPECT_EQ(gaps, 0) << "pixels left unpainted";
  EXPECT_LE(list.filledPixels() / (kW * kH), most);
  EXPECT_GE(list.filledPixels() / (kW * kH), 0.99) << "every pixel is still filled";
}

const SDL_Color kSky{90, 150, 220, 255}, kHill{80, 160, 80, 255}, kRock{120, 110, 100, 255}, kMist{255, 255, 255, 128};

TEST(CoveredPolygons, OpaqueLayersOverEachOtherFillEachPixelAboutOnce) {
  // A sky over everything, a far hill over the lower two thirds, a near hill over the lower third.
  expectSamePictureWithLessFill({{box(0, 0, kW, kH, kSky), true},
                                 {box(-20, 30, kW + 20, kH + 20, kHill), true},
                                 {box(-20, 70, kW + 20, kH + 20, kRock), true}},
                                1.15);
}

TEST(CoveredPolygons, OverlappingPeaksCutEachOther) {
  expectSamePictureWithLessFill({{box(0, 0, kW, kH, kSky), true},
                                 {triangle({-100, kH}, {60, -20}, {220, kH}, kHill), true},
                                 {triangle({-20, kH}, {140, -10}, {300, kH}, kRock), true}},
                                1.3);
}

TEST(CoveredPolygons, AShapeThatIsNotConvexIsDrawnWholeAndHidesNothing) {
  // A snow cap with a notch in its lower edge, over a hill, and a box over the cap's right.
  std::vector<SDL_Vertex> cap = {{{20, 60}, kMist, {0, 0}}, {{100, 5}, kMist, {0, 0}}, {{180, 60}, kMist, {0, 0}},
                                 {{110, 40}, kMist, {0, 0}}};
  for (SDL_Vertex& v : cap) v.color.a = 255;
  expectSamePictureWithLessFill({{box(0, 0, kW, kH, kSky), true},
                                 {box(0, 30, kW, kH, kHill), true},
                                 {cap, true},
                                 {box(140, 0, 200, 20, kRock), true}},
                                1.9);
}

TEST(CoveredPolygons, TranslucentShapesHideNothing) {
  // The mist shows the hill through it, so the hill is drawn whole under it.
  expectSamePictureWithLessFill(
      {{box(0, 0, kW, kH, kSky), true}, {box(0, 50, kW, kH, kHill), true}, {box(0, 0, kW, kH, kMist), false}}, 2.1);
}

TEST(CoveredPolygons, WhatTheFrontCoverHidesIsLeftOut) {
  ScreenCover front({0, 0, kW, kH});
  front.hideBelow(60);
  Canvas canvas;
  CoveredPolygons polygons;
  auto sky = box(0, 0, kW, kH, kSky);
  polygons.add(sky.data(), 4, true);
  DrawList list(canvas.renderer);
  polygons.draw(list, front);
  list.flush();
  EXPECT_NEAR(list.filledPixels() / (kW * kH), 0.62, 0.01);
  EXPECT_EQ(canvas.at(100, 30), 0xff000000u | (90u << 16) | (150u << 8) | 220u);
  EXPECT_EQ(canvas.at(100, 90), 0xff000000u) << "below the cover nothing was drawn";
}

TEST(ScreenCover, ALineHidesOnlyTheColumnsItSpansUnbroken) {
  ScreenCover cover({0, 0, 100, 100}, 10);
  const float inf = std::numeric_limits<float>::infinity();
  // Ground from x 0 to 55 at height 40 rising to 20, a gap from 55 to 65, then ground at 50.
  cover.hideUnder({{0, 40}, {30, 20}, {55, 20}, {55, inf}, {65, inf}, {65, 50}, {100, 50}});
  EXPECT_FLOAT_EQ(cover.hiddenFrom(0), 40) << "from the lowest point of the line over the column";
  EXPECT_FLOAT_EQ(cover.hiddenFrom(3), 20);
  EXPECT_GE(cover.hiddenFrom(5), cover.hiddenTo(5)) << "the gap leaves its columns open";
  EXPECT_GE(cover.hiddenFrom(6), cover.hiddenTo(6));
  EXPECT_FLOAT_EQ(cover.hiddenFrom(7), 50);
}

TEST(ScreenCover, AColumnKeepsACardOverTheGroundAndWhatIsBehindShowsOnlyAboveBetweenAndNowhereElse) {
  ScreenCover front({0, 0, kW, kH});
  front.hideBelow(80);
  SDL_Rect card{40, 20, 120, 40};
  front.hideRect(card);
  EXPECT_EQ(front.hiddenSpans(32), 2) << "the card and the ground, apart (the column at x 100)";
  EXPECT_EQ(front.hiddenSpans(3), 1) << "beside the card";
  // A third and a fourth span: the shortest goes.
  front.hideRect({40, 5, 120, 4});
  front.hideRect({40, 70, 120, 2});
  EXPECT_EQ(front.hiddenSpans(32), 3);
  EXPECT_FLOAT_EQ(front.hiddenFrom(32), 80) << "the longest, the ground";
  Canvas canvas;
  CoveredPolygons polygons;
  auto sky = box(0, 0, kW, kH, kSky);
  polygons.add(sky.data(), 4, true);
  DrawList list(canvas.renderer);
  polygons.draw(list, front);
  list.flush();
  const Uint32 sky32 = 0xff000000u | (90u << 16) | (150u << 8) | 220u;
  EXPECT_EQ(canvas.at(100, 2), sky32) << "above the cards";
  EXPECT_EQ(canvas.at(100, 15), sky32) << "between the strip and the card";
  EXPECT_EQ(canvas.at(100, 65), sky32) << "between the card and the ground, the short strip gone";
  EXPECT_EQ(canvas.at(100, 40), 0xff000000u) << "under the card nothing was drawn";
  EXPECT_EQ(canvas.at(100, 90), 0xff000000u) << "under the ground nothing was drawn";
  EXPECT_EQ(canvas.at(10, 40), sky32) << "beside the card";
  EXPECT_LT(list.filledPixels() / (kW * kH), 0.62);
}

}  // namespace
}  // namespace tumble::testing
