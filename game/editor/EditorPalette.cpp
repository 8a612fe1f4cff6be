/*
 * Lists what can be placed in a level and draws a small picture of each entry. A picture starts
 * from a default piece: a hazard is painted from the sprite layers the canvas builds for it, while
 * other kinds, and hazards without a look, go into a scratch document whose outlines are filled
 * with one colour. The finished image goes to the sprite library under a name made from the
 * entry's text key, so later requests return it without drawing.
 */
#include "game/editor/EditorPalette.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/ImagePaint.h"
#include "engine/render/Renderer.h"
#include "game/editor/EditorCanvas.h"
#include "game/editor/PieceGeometry.h"

namespace tumble {

namespace {

// Each string is the type handed to newPiece and also the tail of the text key, so changing one
// changes the language-pack key too.
const char* const kHazards[] = {"saw", "piston", "arrowShower", "meteorShower", "slowTime", "explosive",
                                "bumper", "steam", "arrowTurret", "bladeTurret", "bouncingBall", "boxing"};

Color terrainColor(PieceKind kind) {
  if (kind == PieceKind::Conveyor) return Color::fromHex("#4a4f57");
  if (kind == PieceKind::Lava) return Color::fromHex("#ff6a1a");
  return Color::fromHex("#7a5a3e");
}

/// Fills the convex `poly` (pixels, y down) over the picture.
void fillConvex(Image& image, const std::vector<Vec2>& poly, Color c) {
  if (poly.size() < 3) return;
  // Twice the signed area. Its sign tells the winding, so the edge test below works for either
  // direction: the square (0,0), (4,0), (4,4), (0,4) sums to 32, and the same corners reversed to
  // -32.
  float area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  float sign = area >= 0 ? 1.0f : -1.0f;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      bool inside = true;
      for (size_t i = 0; i < poly.size() && inside; ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // The cross product is zero on the edge itself, so border pixels count as inside. One
        // failing edge ends the loop, which is why only convex outlines fill fully.
        inside = ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) * sign >= 0;
      }
      if (inside) image.setColor(x, y, c);
    }
}

/// Draws the outlines (level units) scaled to fit the picture with a margin.
Image pictureOfShapes(const std::vector<std::vector<Vec2>>& outlines, Vec2 size, Color c) {
  Image image(static_cast<int>(size.x), static_cast<int>(size.y));
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const auto& o : outlines)
    for (Vec2 p : o) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
  // The bounds start inverted, so they are still inverted only when there was no point to draw.
  if (lo.x > hi.x) return image;
  // One scale for both axes keeps the proportions, with 4 pixels free on each side. A 4 by 2 shape
  // in a 64 by 64 picture gets min(56/4, 56/2) = 14, so it covers 56 by 28. The 0.01 floor avoids
  // dividing by zero for a flat shape.
  float k = std::min((size.x - 8) / std::max(hi.x - lo.x, 0.01f), (size.y - 8) / std::max(hi.y - lo.y, 0.01f));
  Vec2 mid = (lo + hi) * 0.5f;
  for (const auto& o : outlines) {
    std::vector<Vec2> px;
    for (Vec2 p : o) px.push_back({size.x / 2 + (p.x - mid.x) * k, size.y / 2 - (p.y - mid.y) * k});
    fillConvex(image, px, c);
  }
  return image;
}

Image pictureOfLook(const ItemLook& look, Vec2 size) {
  Image image(static_cast<int>(size.x), static_cast<int>(size.y));
  const UIRect& b = look.bounds;
  float k = std::min((size.x - 6) / std::max(b.w, 0.01f), (size.y - 6) / std::max(b.h, 0.01f));
  Vec2 mid = b.center();
  auto px = [&](Vec2 p) { return Vec2{size.x / 2 + (p.x - mid.x) * k, size.y / 2 - (p.y - mid.y) * k}; };
  for (const ItemLookLayer& l : look.layers) {
    Vec2 right = l.flipX ? l.halfRight * -1.0f : l.halfRight, up = l.flipY ? l.halfUp * -1.0f : l.halfUp;
    // Three corners define the parallelogram, so rotation and mirroring need no separate handling.
    Vec2 corners[3] = {px(l.center - right - up), px(l.center + right - up), px(l.center - right + up)};
    paintImage(image, l.sprite->page().pixels(), l.sprite->rect(), corners, l.color);
  }
  return image;
}

}  // namespace

std::vector<PaletteEntry> paletteEntries() {
  std::vector<PaletteEntry> out;
  for (PieceKind k : kTerrainKinds) out.push_back({k, "", std::string("editpiece_") + pieceKindName(k)});
  for (const char* h : kHazards) out.push_back({PieceKind::Hazard, h, std::string("edithazard_") + h});
  out.push_back({PieceKind::Obstacle, "hexagon", "editobstacle_hexagon"});
  out.push_back({PieceKind::Obstacle, "block", "editobstacle_block"});
  out.push_back({PieceKind::Placer, "", "editpiece_placer"});
  return out;
}

std::shared_ptr<Sprite> palettePicture(const PaletteEntry& entry, EditorCanvas& canvas, Vec2 size) {
  SpriteLibrary& sprites = Engine::current().service<Renderer>().sprites();
  std::string name = "editor_palette_" + entry.textKey;
  // The size is not part of the name: the first call's size holds for later calls.
  if (sprites.has(name)) return sprites.get(name);
  LevelDocument doc = LevelDocument::startingTemplate("");
  nlohmann::json piece = newPiece(entry.kind, {0, 0}, entry.type);
  Image image;
  if (entry.kind == PieceKind::Hazard) {
    std::shared_ptr<const ItemLook> look = canvas.hazardLook(piece);
    if (look && !look->empty()) image = pictureOfLook(*look, size);
  }
  if (image.empty()) {
    PieceRef ref = doc.add(entry.kind, piece);
    Color c = entry.kind == PieceKind::Obstacle ? Color::fromHex("#8a6f55")
              : entry.kind == PieceKind::Placer ? Color::fromHex("#3fa9f5")
                                                 : terrainColor(entry.kind);
    PieceShape shape = shapeOf(doc, ref);
    if (shape.outlines.empty()) {
      std::vector<Vec2> disc;
      // Sixteen steps of pi/8 close a full circle; its radius of 1 is irrelevant, as the shape is
      // scaled to fit.
      for (int i = 0; i < 16; ++i) disc.push_back(Vec2{std::cos(i * kPi / 8), std::sin(i * kPi / 8)});
      shape.outlines.push_back(disc);
    }
    image = pictureOfShapes(shape.outlines, size, c);
  }
  return sprites.add(name, image);
}

}  // namespace tumble
