#pragma once
// The game's font (WenQuanYi Micro Hei: Latin and Chinese) at the pixel sizes in use, and the line
// layout of texts: breaks at newlines, and to fit a width at spaces or between Chinese characters.
// One face of the font is open and set to the size asked for: each open face keeps its own tables
// and glyph cache, and the game shows texts at a few dozen sizes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SdlHandles.h"

namespace tumble {

enum class TextAlign { Left, Center, Right };

/// The lines a text is drawn in, with their widths, in pixels.
struct TextLayout {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int lineHeight = 0;
  int width = 0;   ///< the widest line
  int height = 0;  ///< lines × line height
};

class Fonts {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  explicit Fonts(std::string path = kDefaultPath) : path_(std::move(path)) {}
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// Uses another font file from now on (sizes already open are closed).
  void setPath(std::string path);
  const std::string& path() const { return path_; }
  /// Opens the font if not yet tried; false, with one clear log line, when the file can't be used.
  bool available();
  /// The font at `pixelSize`, or null when the font is not available. The same font object is
  /// set to each size asked for: use it before asking for another size.
  TTF_Font* at(int pixelSize);
  /// Lays `text` out at `pixelSize`; `maxWidth` 0 breaks at newlines only.
  TextLayout layout(const std::string& text, int pixelSize, int maxWidth = 0);
  /// Width of one line of text in pixels.
  int measure(const std::string& line, int pixelSize);
  /// The characters of `text` (UTF-8) the font has no glyph for, each once, in order of first
  /// appearance; line feeds and other control characters aside. Empty when the font is not
  /// available (nothing can be told then).
  std::vector<uint32_t> missingGlyphs(const std::string& text);

 private:
  void closeAll();
  std::string path_;
  FontHandle font_;
  int size_ = 0;  // the pixel size font_ is set to
  bool tried_ = false;
  bool ok_ = false;
  bool ttfStarted_ = false;
};

}  // namespace tumble
