/*
 * Packs pictures into shared atlas pages and gives each sprite its rectangle in one. A sprite
 * built from pixels is placed by its constructor; one built from a draw function is placed by the
 * first accessor that needs its page, rectangle or pixel facts, since these go through draw().
 * Width and height are known either way without drawing.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace tumble {

std::pair<std::shared_ptr<AtlasPage>, SDL_Rect> SpritePages::place(const Image& image) {
  for (auto& p : pages_)
    if (std::optional<SDL_Rect> at = p->insert(image)) return {p, *at};
  // A picture larger than a page gets a page of its own size.
  int size = kFirstPageSize;
  while (size < image.width + 2 || size < image.height + 2) size *= 2;
  // A 300 x 100 picture needs 302, so 256 doubles to 512; one 254 wide still fits 256.
  auto page = std::make_shared<AtlasPage>(size, kPageSize);
  std::optional<SDL_Rect> at = page->insert(image);
  pages_.push_back(page);
  return {page, at.value_or(SDL_Rect{0, 0, 0, 0})};
}

void SpritePages::releaseTextures() {
  for (auto& p : pages_) p->releaseTexture();
}

void SpritePages::endFrame() {
  for (auto& p : pages_) p->endFrame();
}

Sprite::Sprite(std::string name_, const Image& image, SpriteOptions options_, const std::shared_ptr<SpritePages>& pages)
    : name(std::move(name_)), options(options_), width_(image.width), height_(image.height), pages_(pages) {
  std::tie(page_, rect_) = pages_->place(image);
  look(image);
}

void Sprite::look(const Image& image) const {
  plain_ = std::all_of(image.rgba.begin(), image.rgba.end(), [](uint8_t v) { return v == 0xFF; });
  const SpriteBorder& b = options.border;
  // Borders round up, so a pixel the border covers partly counts as border: a left border of 2.5
  // starts the inside at x 3.
  int x0 = static_cast<int>(std::ceil(b.left)), x1 = image.width - static_cast<int>(std::ceil(b.right));
  int y0 = static_cast<int>(std::ceil(b.top)), y1 = image.height - static_cast<int>(std::ceil(b.bottom));
  opaqueInside_ = x0 < x1 && y0 < y1;
  for (int y = y0; y < y1 && opaqueInside_; ++y)
    for (int x = x0; x < x1 && opaqueInside_; ++x) opaqueInside_ = image.pixel(x, y)[3] == 0xFF;
}

Sprite::Sprite(std::string name_, int width, int height, std::function<Image()> draw, SpriteOptions options_,
               std::shared_ptr<SpritePages> pages)
    : name(std::move(name_)),
      options(options_),
      width_(width),
      height_(height),
      draw_(std::move(draw)),
      pages_(std::move(pages)) {}

void Sprite::draw() const {
  if (page_) return;
  Image image = draw_();
  draw_ = nullptr;
  std::tie(page_, rect_) = pages_->place(image);
  look(image);
}

AtlasPage& Sprite::page() const {
  draw();
  return *page_;
}

const SDL_Rect& Sprite::rect() const {
  draw();
  return rect_;
}

void Sprite::narrowTo(const SDL_Rect& r) {
  // Drawn first, because a later first draw would overwrite the narrowed rectangle.
  draw();
  rect_ = r;
  width_ = r.w;
  height_ = r.h;
}

bool Sprite::plain() const {
  draw();
  return plain_;
}

bool Sprite::opaqueInside() const {
  draw();
  return opaqueInside_;
}

}  // namespace tumble
