/*
 * Measures a label's text at its design font size and draws it as one texture made for the
 * screen's pixel size. Measuring and drawing share one cached layout, which is rebuilt on demand
 * when the text, font, size or wrap width differs from what it was made with, so changing a field
 * needs no explicit invalidation.
 */
#include "engine/ui/Label.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIRoot.h"

namespace tumble {

const TextLayout& Label::currentLayout() {
  // Free passes 0, so a wrapped width is held at 1 or more to stay distinct from it.
  int width = overflow == LabelOverflow::Wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0;
  if (text_ != laidText_ || fontSize != laidSize_ || width != laidWidth_ || font != laidFont_) {
    layout_ = Engine::current().service<Renderer>().fonts(font).layout(text_, fontSize, width);
    laidText_ = text_;
    laidFont_ = font;
    laidSize_ = fontSize;
    laidWidth_ = width;
  }
  return layout_;
}

const std::vector<std::string>& Label::lines() { return currentLayout().lines; }

Vec2 Label::printedSize() {
  const TextLayout& l = currentLayout();
  return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

void Label::refresh() {
  Vec2 printed = printedSize();
  if (overflow == LabelOverflow::Free) size.x = printed.x;
  // Text with no printed height still keeps one line's height.
  size.y = std::max(printed.y, static_cast<float>(currentLayout().lineHeight));
}

void Label::drawWidget(UIDrawContext& ctx) {
  const TextLayout& l = currentLayout();
  if (l.lines.empty()) return;
  // Rendered at the screen's pixel size so text stays sharp at any window size.
  float scale = ctx.root.scale();
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  const TextTexture* t = ctx.renderer.texts(font).get(ctx.renderer.sdl(), l.lines, px, alignment);
  if (!t) return;
  // Texture pixels go back to design units: 300 pixels at scale 1.5 cover 200 units.
  float w = t->width / scale, h = t->height / scale;
  UIRect r = rect();
  float x = alignment == TextAlign::Left     ? r.x
            : alignment == TextAlign::Center ? r.x + (r.w - w) * 0.5f
                                             : r.right() - w;
  float top = r.top();
  ctx.textureQuad(t->texture.get(), {x, top - h}, {x + w, top}, ctx.color);
}

}  // namespace tumble
