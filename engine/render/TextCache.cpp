/*
 * Turns blocks of text into textures and reuses them. A lookup builds a string key from size,
 * alignment and lines; on a miss the lines are drawn to separate surfaces, gathered on one sheet
 * and uploaded. Hit or miss, the entry is stamped with the current frame number, which the
 * end-of-frame call advances before it drops entries whose stamp is too old.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"

namespace tumble {

namespace {

/// The box of the pixels of `sheet` (32 bits, its alpha in the top byte) that are not clear,
/// grown by `margin` texels and kept within the sheet.
SDL_Rect inkOf(SDL_Surface* sheet, int margin) {
  // The box starts inside out, so the first inked pixel sets all four edges, and x1 stays -1 when
  // there is none.
  int x0 = sheet->w, y0 = sheet->h, x1 = -1, y1 = -1;
  if (SDL_MUSTLOCK(sheet)) SDL_LockSurface(sheet);
  for (int y = 0; y < sheet->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(sheet->pixels) + y * sheet->pitch);
    for (int x = 0; x < sheet->w; ++x) {
      if ((row[x] & sheet->format->Amask) == 0) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
    }
  }
  if (SDL_MUSTLOCK(sheet)) SDL_UnlockSurface(sheet);
  if (x1 < 0) return {0, 0, 0, 0};
  x0 = std::max(0, x0 - margin);
  y0 = std::max(0, y0 - margin);
  x1 = std::min(sheet->w - 1, x1 + margin);
  y1 = std::min(sheet->h - 1, y1 + margin);
  // Both edges are inclusive: ink in columns 3 to 7 with a margin of 1 gives 2 to 8, a width of 7.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

const TextTexture* TextCache::get(SDL_Renderer* renderer, const std::vector<std::string>& lines, int pixelSize,
                                  TextAlign align) {
  std::string key = std::to_string(pixelSize) + '|' + static_cast<char>('0' + static_cast<int>(align)) + '|';
  bool any = false;
  // The newline after each line keeps {"ab"} and {"a", "b"} apart.
  for (auto& l : lines) {
    key += l;
    key += '\n';
    any = any || !l.empty();
  }
  if (!any) return nullptr;
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    TextTexture t = render(renderer, lines, pixelSize, align);
    if (!t.texture) return nullptr;
    // Adding to an unordered_map does not move the entries already in it, so pointers handed out
    // earlier in the frame stay good.
    it = entries_.emplace(std::move(key), std::move(t)).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

TextTexture TextCache::render(SDL_Renderer* renderer, const std::vector<std::string>& lines, int pixelSize,
                              TextAlign align) {
  TextTexture out;
  TTF_Font* font = fonts_.at(pixelSize);
  if (!font) return out;
  ++renders_;
  int skip = TTF_FontLineSkip(font);
  std::vector<SurfaceHandle> rendered;
  int width = 1;
  for (auto& l : lines) {
    // An empty line keeps its place as a null, so the index still gives its row.
    rendered.emplace_back(l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{255, 255, 255, 255}));
    if (rendered.back()) width = std::max(width, rendered.back()->w);
  }
  int height = std::max(1, skip * static_cast<int>(lines.size()));
  SurfaceHandle sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!sheet) {
    logLine(std::string("text: cannot make a surface: ") + SDL_GetError());
    return out;
  }
  // Clear but white, so linear filtering at glyph edges does not mix in a dark colour.
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 255, 255, 255, 0));
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* line = rendered[i].get();
    if (!line) continue;
    int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (width - line->w) / 2 : width - line->w;
    SDL_Rect at{x, static_cast<int>(i) * skip, line->w, line->h};
    SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(line, nullptr, sheet.get(), &at);
  }
  out.ink = inkOf(sheet.get(), 1);
  out.texture.reset(SDL_CreateTextureFromSurface(renderer, sheet.get()));
  if (!out.texture) {
    logLine(std::string("text: cannot make a texture: ") + SDL_GetError());
    return out;
  }
  SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
  out.width = width;
  out.height = height;
  return out;
}

void TextCache::endFrame() {
  ++frame_;
  // The sweep runs on every 60th frame: a text last used at frame 10 survives the one at 300 (age
  // 290) and goes at 360 (age 350).
  if (frame_ % 60 != 0) return;
  std::erase_if(entries_, [this](const auto& e) { return frame_ - e.second.lastUsed > kKeepFrames; });
}

}  // namespace tumble
