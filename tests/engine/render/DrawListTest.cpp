// Quads reaching past the drawing area are cut to it before SDL sees them (its software renderer
// blends a rectangle through a scratch picture of its whole size); what shows must be what the
// whole quad would have shown. An 8 x 8 texture of four coloured quarters shows where its texels
// land.
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/DrawList.h"

namespace tumble::testing {
namespace {

constexpr Uint32 kRed = 0xffff0000, kBlue = 0xff0000ff, kGreen = 0xff00ff00, kWhite = 0xffffffff, kBlack = 0xff000000;

struct Target {
  Target() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    Uint32 texels[64];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) texels[y * 8 + x] = y < 4 ? (x < 4 ? kRed : kBlue) : (x < 4 ? kGreen : kWhite);
    SDL_UpdateTexture(texture, nullptr, texels, 32);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  ~Target() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Uint32 at(int x, int y) const {
    return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] | 0xff000000;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SDL_Texture* texture;
};

TEST(DrawList, AQuadPastTheTargetShowsTheSameTexelsWhereItIsSeen) {
  struct Case {
    const char* name;
    Vec2 uvMin, uvMax;
    std::optional<SDL_Rect> clip;
    Uint32 topLeft, topRight, bottomLeft, bottomRight, leftOfClip;
  };
  // The quad spans x -100..150 and y -50..100: its quarters meet at (25, 25), inside the 100 x 50
  // target, so a cut that kept the texture whole, or moved it, would move the meeting point.
  const Case cases[] = {
      {"whole target", {0, 0}, {1, 1}, std::nullopt, kRed, kBlue, kGreen, kWhite, kRed},
      {"mirrored", {1, 0}, {0, 1}, std::nullopt, kBlue, kRed, kWhite, kGreen, kBlue},
      {"inside a clip", {0, 0}, {1, 1}, SDL_Rect{15, 0, 85, 50}, kRed, kBlue, kGreen, kWhite, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target t;
    DrawList list(t.renderer);
    list.setClip(c.clip);
    list.rect(t.texture, -100, -50, 250, 150, c.uvMin, c.uvMax, Color::white());
    list.flush();
    SDL_RenderPresent(t.renderer);
    EXPECT_EQ(t.at(20, 20), c.topLeft);
    EXPECT_EQ(t.at(30, 20), c.topRight);
    EXPECT_EQ(t.at(20, 30), c.bottomLeft);
    EXPECT_EQ(t.at(30, 30), c.bottomRight);
    EXPECT_EQ(t.at(5, 5), c.leftOfClip);
  }
}

TEST(DrawList, AQuadWhollyOutsideTheTargetDrawsNothing) {
  Target t;
  DrawList list(t.renderer);
  list.rect(t.texture, 200, 10, 50, 20, {0, 0}, {1, 1}, Color::white());
  list.rect(t.texture, 10, -40, 50, 20, {0, 0}, {1, 1}, Color::white());
  list.flush();
  EXPECT_EQ(list.drawCalls(), 0);
}

TEST(DrawList, WhatLiesWhollyUnderARectangleHiddenAheadIsLeftOutAndTheRestDrawn) {
  Target t;
  DrawList list(t.renderer);
  const SDL_Rect hidden[] = {{10, 10, 40, 30}};
  list.setHiddenAhead(hidden, 1);
  list.rect(t.texture, 20, 15, 20, 20, {0, 0}, {1, 1}, Color::white());  // inside: left out
  EXPECT_EQ(list.filledPixels(), 0);
  SDL_Vertex tri[3] = {{{12, 12}, {255, 255, 255, 255}, {0, 0}}, {{48, 12}, {255, 255, 255, 255}, {1, 0}},
                       {{12, 38}, {255, 255, 255, 255}, {0, 1}}};
  const int idx[3] = {0, 1, 2};
  list.triangles(t.texture, tri, 3, idx, 3);  // inside too
  EXPECT_EQ(list.filledPixels(), 0);
  list.rect(t.texture, 45, 15, 10, 10, {0, 0}, {1, 1}, Color::white());  // reaches past its right edge
  EXPECT_NEAR(list.filledPixels(), 100, 1e-6);
  list.setHiddenAhead(nullptr, 0);
  list.rect(t.texture, 20, 15, 20, 20, {0, 0}, {1, 1}, Color::white());
  EXPECT_NEAR(list.filledPixels(), 500, 1e-6);
  list.flush();
  SDL_RenderPresent(t.renderer);
  EXPECT_EQ(t.at(46, 16), kRed);  // the quad that reaches out is drawn
}

}  // namespace
}  // namespace tumble::testing
