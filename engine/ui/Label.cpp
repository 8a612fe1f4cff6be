#include "engine/ui/Label.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace tumble {

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // …
// Rounding of the font's measures: a text this much wider than its room still fits.
constexpr float kSlack = 0.5f;

int drawnPixels(int fontSize, float scale) { return std::max(1, static_cast<int>(std::lround(fontSize * scale))); }

// The start of the UTF-8 character that ends just before byte `end`.
size_t previousCharacter(const std::string& s, size_t end) {
  size_t i = end;
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

}  // namespace

float Label::screenScale() const {
  UIRoot* r = root();
  return r ? r->scale() : 1.0f;
}

float Label::pictureRoom() const {
  if (!fitToPicture || overflow == LabelOverflow::Wrap) return 0;
  for (const Transform* t = transform().parent(); t; t = t->parent()) {
    const UISprite* picture = t->object().getComponent<UISprite>();
    if (!picture || picture->size.x <= 0 || picture->size.y <= 0) continue;
    // Measured along the label's parent, so a tween that scales the label (a pulse) magnifies the
    // text it fitted instead of fitting it again smaller.
    const Transform& parent = *transform().parent();
    Vec3 at = transform().localPosition();
    Vec3 origin = t->inverseTransformPoint(parent.transformPoint(at));
    Vec3 unitX = t->inverseTransformPoint(parent.transformPoint(at + Vec3{1, 0, 0}));
    float perUnit = std::hypot(unitX.x - origin.x, unitX.y - origin.y);  // picture units per label unit
    UIRect box = picture->rect();
    // A label placed beside its parent's picture is not held to it.
    if (perUnit < 1e-6f || origin.x < box.left() || origin.x > box.right()) return 0;
    float margin = std::min(kPictureMargin, box.w * 0.05f);
    float left = origin.x - (box.left() + margin), right = box.right() - margin - origin.x;
    float r = std::numeric_limits<float>::max();
    if (pivot.x > 0) r = std::min(r, left / pivot.x);
    if (pivot.x < 1) r = std::min(r, right / (1 - pivot.x));
    return std::max(r, 1.0f) / perUnit;
  }
  return 0;
}

float Label::room() {
  float r = overflow == LabelOverflow::Wrap ? std::max(1.0f, std::floor(size.x)) : pictureRoom();
  if (maxWidth > 0) r = r > 0 ? std::min(r, maxWidth) : maxWidth;
  return r;
}

Label::Fitted Label::fit(float roomWidth, float scale) {
  Fonts& fonts = Engine::current().service<Renderer>().fonts(font);
  int wrap = overflow == LabelOverflow::Wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0;
  // A line fits when it does at the design size and at the size this screen draws it.
  auto lineFits = [&](const std::string& line, int designWidth, int px) {
    return designWidth <= roomWidth + kSlack && fonts.measure(line, px) / scale <= roomWidth + kSlack;
  };
  auto allFit = [&](const TextLayout& l, int size) {
    int px = drawnPixels(size, scale);
    for (size_t i = 0; i < l.lines.size(); ++i)
      if (!lineFits(l.lines[i], l.widths[i], px)) return false;
    return true;
  };
  Fitted out;
  out.fontSize = fontSize;
  out.layout = fonts.layout(text_, fontSize, wrap);
  if (roomWidth <= 0 || out.layout.lines.empty() || allFit(out.layout, fontSize)) return out;
  int floor = std::max(1, std::min(fontSize, minFontSize > 0 ? minFontSize
                                                             : static_cast<int>(std::lround(fontSize * kFloorShare))));
  for (int size = fontSize - 1; size >= floor; --size) {
    out.fontSize = size;
    out.layout = fonts.layout(text_, size, wrap);
    if (allFit(out.layout, size)) return out;
  }
  // Still too wide at the floor: each line too wide keeps what fits before "…".
  int px = drawnPixels(out.fontSize, scale);
  TextLayout& l = out.layout;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    if (lineFits(l.lines[i], l.widths[i], px)) continue;
    std::string& line = l.lines[i];
    size_t end = line.size();
    std::string shown;
    for (;;) {
      end = previousCharacter(line, end);
      std::string kept = line.substr(0, end);
      while (!kept.empty() && kept.back() == ' ') kept.pop_back();
      shown = kept + kEllipsis;
      int w = fonts.measure(shown, out.fontSize);
      if (end == 0 || lineFits(shown, w, px)) break;
    }
    line = shown;
    l.widths[i] = fonts.measure(line, out.fontSize);
    out.cut = true;
    if (!lineFits(line, l.widths[i], px)) out.wider = true;
  }
  l.width = 0;
  for (int w : l.widths) l.width = std::max(l.width, w);
  return out;
}

const Label::Fitted& Label::currentLayout() {
  int width = overflow == LabelOverflow::Wrap ? std::max(1, static_cast<int>(std::floor(size.x))) : 0;
  float r = room();
  float scale = screenScale();
  if (text_ != laidText_ || fontSize != laidSize_ || minFontSize != laidFloor_ || width != laidWidth_ ||
      font != laidFont_ || std::fabs(r - laidRoom_) > 0.25f || scale != laidScale_) {
    fitted_ = fit(r, scale);
    laidText_ = text_;
    laidFont_ = font;
    laidSize_ = fontSize;
    laidFloor_ = minFontSize;
    laidWidth_ = width;
    laidRoom_ = r;
    laidScale_ = scale;
  }
  return fitted_;
}

const std::vector<std::string>& Label::lines() { return currentLayout().layout.lines; }

Vec2 Label::printedSize() {
  const TextLayout& l = currentLayout().layout;
  return {static_cast<float>(l.width), static_cast<float>(l.height)};
}

int Label::shownFontSize() { return currentLayout().fontSize; }

bool Label::isCut() { return currentLayout().cut; }

bool Label::isWiderThanRoom() { return currentLayout().wider; }

void Label::refresh() {
  Vec2 printed = printedSize();
  if (overflow == LabelOverflow::Free) size.x = printed.x;
  size.y = std::max(printed.y, static_cast<float>(currentLayout().layout.lineHeight));
}

void Label::drawWidget(UIDrawContext& ctx) {
  const Fitted& f = currentLayout();
  if (f.layout.lines.empty()) return;
  // Rendered at the screen's pixel size so text stays sharp at any window size.
  float scale = ctx.root.scale();
  int px = drawnPixels(f.fontSize, scale);
  const TextTexture* t = ctx.renderer.texts(font).get(ctx.renderer.sdl(), f.layout.lines, px, alignment);
  if (!t) return;
  float w = t->width / scale, h = t->height / scale;
  UIRect r = rect();
  float x = alignment == TextAlign::Left     ? r.x
            : alignment == TextAlign::Center ? r.x + (r.w - w) * 0.5f
                                             : r.right() - w;
  float top = r.top();
  // Only the part with glyphs where the texture lies texel on pixel, unturned: the rest of the
  // text's box is clear and would be filled for nothing. A part of a turned or scaled texture is
  // sampled a little differently from the whole by the software renderer, so that is drawn whole.
  const SDL_Rect& ink = t->ink;
  if (ink.w <= 0 || ink.h <= 0) return;
  Vec2 tl = ctx.toScreen({x, top}), br = ctx.toScreen({x + w, top - h});
  float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
  bool texelOnPixel = tl.y == ctx.toScreen({x + w, top}).y && tl.x == ctx.toScreen({x, top - h}).x &&
                      std::fabs(br.x - tl.x - tw) < 1e-3f && std::fabs(br.y - tl.y - th) < 1e-3f;
  if (!texelOnPixel) {
    ctx.textureQuad(t->texture.get(), {x, top - h}, {x + w, top}, ctx.color);
    return;
  }
  // Edges whose texture coordinate gives back the same texel when multiplied out again (the software
  // renderer blits the texels it works out from them), moved outwards until they do.
  auto low = [](int k, float size) {
    while (k > 0 && static_cast<int>(static_cast<float>(k) / size * size) != k) --k;
    return k;
  };
  auto high = [](int k, float size) {
    while (static_cast<float>(k) < size && static_cast<int>(static_cast<float>(k) / size * size) != k) ++k;
    return k;
  };
  int x0 = low(ink.x, tw), y0 = low(ink.y, th), x1 = high(ink.x + ink.w, tw), y1 = high(ink.y + ink.h, th);
  Vec2 min{x + x0 / scale, top - y1 / scale}, max{x + x1 / scale, top - y0 / scale};
  ctx.textureQuad(t->texture.get(), min, max, ctx.color, {x0 / tw, y0 / th}, {x1 / tw, y1 / th});
}

}  // namespace tumble
