#include "game/host/AgePictures.h"

#include <string>
#include <vector>

#include "engine/render/Shape.h"
#include "engine/render/SpriteLibrary.h"
#include "game/host/ButtonMgr.h"

namespace tumble {

namespace {

constexpr int kSize = 64;
constexpr float kDigitW = 16, kDigitH = 28, kStroke = 5;
constexpr int kPlus = 12;

/// `src` laid over `dst` with its top-left corner at (x, y), straight alpha.
void over(Image& dst, const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) {
      int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      Color s = src.colorAt(sx, sy), d = dst.colorAt(dx, dy);
      float a = s.a + d.a * (1 - s.a);
      if (a <= 0) continue;
      auto mix = [&](float sc, float dc) { return (sc * s.a + dc * d.a * (1 - s.a)) / a; };
      dst.setColor(dx, dy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a});
    }
}

/// A bar of the stroke's width from `from` to `to` (horizontal or vertical), in a digit's box; bars
/// overlap at the corners, so the digits read as solid strokes.
std::vector<Vec2> bar(Vec2 from, Vec2 to) {
  const float h = kStroke / 2;
  if (from.y == to.y) return {{from.x - h, from.y - h}, {to.x + h, to.y - h}, {to.x + h, to.y + h}, {from.x - h, from.y + h}};
  return {{from.x - h, from.y - h}, {from.x + h, from.y - h}, {to.x + h, to.y + h}, {to.x - h, to.y + h}};
}

/// The seven segments a to g of a digit's box, y up.
std::array<std::vector<Vec2>, 7> segments() {
  const float w = kDigitW, h = kDigitH, m = kStroke / 2;
  return {bar({m, h - m}, {w - m, h - m}),  bar({w - m, h / 2}, {w - m, h - m}), bar({w - m, m}, {w - m, h / 2}),
          bar({m, m}, {w - m, m}),          bar({m, m}, {m, h / 2}),             bar({m, h / 2}, {m, h - m}),
          bar({m, h / 2}, {w - m, h / 2})};
}

/// Which segments (a = bit 0 ... g = bit 6) each digit lights.
constexpr std::array<int, 10> kDigitSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

Image shape(std::vector<Vec2> points, int w, int h, Color fill) {
  ShapeDef s;
  s.kind = ShapeKind::Polygon;
  s.width = w;
  s.height = h;
  s.points = std::move(points);
  s.fill = fill;
  return rasterise(s);
}

void drawDigit(Image& canvas, int digit, int x, int y) {
  auto all = segments();
  for (int i = 0; i < 7; ++i)
    if (kDigitSegments[static_cast<size_t>(digit)] & (1 << i))
      over(canvas, shape(all[static_cast<size_t>(i)], static_cast<int>(kDigitW), static_cast<int>(kDigitH),
                         Color::white()),
           x, y);
}

void drawPlus(Image& canvas, int x, int y) {
  const float s = kPlus, m = s / 2, t = kStroke / 2 - 0.5f;
  over(canvas, shape({{0, m - t}, {s, m - t}, {s, m + t}, {0, m + t}}, kPlus, kPlus, Color::white()), x, y);
  over(canvas, shape({{m - t, 0}, {m + t, 0}, {m + t, s}, {m - t, s}}, kPlus, kPlus, Color::white()), x, y);
}

Color ratingColor(int age) {
  if (age < 12) return Color::fromHex("#3e9b4f");
  if (age < 16) return Color::fromHex("#2f7fd6");
  return Color::fromHex("#e8a21c");
}

Image agePicture(int age) {
  ShapeDef badge;
  badge.kind = ShapeKind::RoundedRectangle;
  badge.width = badge.height = kSize;
  badge.radius = 11;
  badge.fill = ratingColor(age);
  badge.outlineWidth = 3;
  badge.outlineColor = Color::white();
  Image canvas = rasterise(badge);
  // A light band along the bottom, as rating badges carry.
  over(canvas, shape({{4, 4}, {60, 4}, {60, 15}, {4, 15}}, kSize, kSize, Color{1, 1, 1, 0.35f}), 0, 0);
  std::string digits = std::to_string(age);
  const int gapX = 3;
  int width = static_cast<int>(digits.size()) * (static_cast<int>(kDigitW) + gapX) + kPlus;
  int x = (kSize - width) / 2, top = 9;
  for (char c : digits) {
    drawDigit(canvas, c - '0', x, top);
    x += static_cast<int>(kDigitW) + gapX;
  }
  drawPlus(canvas, x, top + 8);
  return canvas;
}

}  // namespace

void drawAgePictures(SpriteLibrary& sprites) {
  for (int age : kRatedAges) sprites.add(ButtonMgr::kAgePicturePrefix + std::to_string(age), agePicture(age));
}

}  // namespace tumble
