/*
 * Opens one font face on first use and resizes it for each request, so a pointer from `at` follows
 * later size changes. Measuring, glyph checks and layout go through `at`, which calls `available`
 * first; a failure is remembered until `setPath`. Layout splits UTF-8 text into paragraphs and
 * those into units that may not be broken, then fills each line with as many units as fit.
 */
#include "engine/render/Fonts.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"

namespace tumble {

namespace {

// Bytes of the UTF-8 sequence starting with `lead`.
size_t sequenceLength(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xE4 starts with 1110, so 3. A stray
  // continuation byte counts as 1, which keeps the loops moving through malformed text.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

uint32_t decode(const std::string& s, size_t i, size_t len) {
  // The caller must keep `len` within the string. The bytes E4 B8 AD give 0x4000 + 0xE00 + 0x2D =
  // 0x4E2D; continuation bytes are masked, not checked.
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  switch (len) {
    case 2:
      return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
      return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    case 4:
      return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    default:
      return b(0);
  }
}

// Chinese, Japanese and full-width characters may break a line before or after them.
bool breaksAnywhere(uint32_t cp) { return cp >= 0x2E80; }

// Closing punctuation never starts a line: it stays with the character before it.
bool closesText(uint32_t cp) {
  switch (cp) {
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF01:
    case 0xFF1F:
    case 0xFF1A:
    case 0xFF1B:
    case 0x300D:
    case 0x300F:
    case 0xFF09:
    case 0x300B:
    case 0x3011:
    case 0x2026:
      return true;
    default:
      return false;
  }
}

// Units a line may break between: a word with the spaces after it, or one wide character.
std::vector<std::string> breakUnits(const std::string& paragraph) {
  // "ab  cd" becomes "ab  " and "cd". Joining the units again gives the paragraph unchanged.
  std::vector<std::string> units;
  std::string word;
  bool inSpaces = false;
  for (size_t i = 0; i < paragraph.size();) {
    // A sequence cut short by the end of the text is limited to the bytes that are left.
    size_t len = std::min(sequenceLength(static_cast<unsigned char>(paragraph[i])), paragraph.size() - i);
    uint32_t cp = decode(paragraph, i, len);
    std::string ch = paragraph.substr(i, len);
    i += len;
    // At the start of a paragraph there is nothing to join, so the mark is handled by the branches
    // below like other characters.
    if (closesText(cp) && (!word.empty() || !units.empty())) {
      (word.empty() ? units.back() : word) += ch;
    } else if (breaksAnywhere(cp)) {
      if (!word.empty()) units.push_back(std::move(word));
      word.clear();
      units.push_back(ch);
      inSpaces = false;
    } else if (cp == ' ') {
      word += ch;
      inSpaces = true;
    } else {
      // A word ends at the first character after its spaces, not at the first space, so the spaces
      // stay with it. Leading spaces form a unit of their own.
      if (inSpaces && !word.empty()) {
        units.push_back(std::move(word));
        word.clear();
      }
      word += ch;
      inSpaces = false;
    }
  }
  if (!word.empty()) units.push_back(std::move(word));
  return units;
}

std::string trimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string trimStart(const std::string& s) {
  size_t i = s.find_first_not_of(' ');
  return i == std::string::npos ? std::string{} : s.substr(i);
}

}  // namespace

Fonts::~Fonts() {
  // The face has to be closed while SDL_ttf still runs; left to the member's own destructor, it
  // would close after `TTF_Quit`.
  closeAll();
  if (ttfStarted_) TTF_Quit();
}

void Fonts::closeAll() {
  font_.reset();
  size_ = 0;
}

void Fonts::setPath(std::string path) {
  closeAll();
  path_ = std::move(path);
  // Lets `available` try again with the new path, while SDL_ttf stays started.
  tried_ = false;
  ok_ = false;
}

bool Fonts::available() {
  // Later calls return the first outcome, so a failure is logged once and a font file that appears
  // afterwards is not noticed.
  if (tried_) return ok_;
  tried_ = true;
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      logLine(std::string("text: SDL_ttf does not start: ") + TTF_GetError());
      return ok_ = false;
    }
    ttfStarted_ = true;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) {
    logLine("text: the font " + path_ +
            " is missing; texts will not be drawn (install the package fonts-wqy-microhei)");
    return ok_ = false;
  }
  font_.reset(TTF_OpenFont(path_.c_str(), 16));
  if (!font_) {
    logLine("text: cannot open the font " + path_ + ": " + TTF_GetError() + "; texts will not be drawn");
    return ok_ = false;
  }
  size_ = 16;
  return ok_ = true;
}

TTF_Font* Fonts::at(int pixelSize) {
  if (!available()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  if (pixelSize != size_) {
    if (TTF_SetFontSize(font_.get(), pixelSize) != 0) {
      logLine("text: cannot set the font to " + std::to_string(pixelSize) + " px: " + TTF_GetError());
      // No clamped size equals 0, so the next request sets the size again instead of relying on an
      // unknown one.
      size_ = 0;
      return nullptr;
    }
    size_ = pixelSize;
  }
  return font_.get();
}

int Fonts::measure(const std::string& line, int pixelSize) {
  TTF_Font* f = at(pixelSize);
  if (!f || line.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, line.c_str(), &w, &h);
  return w;
}

std::vector<uint32_t> Fonts::missingGlyphs(const std::string& text) {
  std::vector<uint32_t> missing;
  // Any size would do for asking which glyphs exist; 16 is the one the face is opened at. The
  // shared font is left at this size.
  TTF_Font* f = at(16);
  if (!f) return missing;
  for (size_t i = 0; i < text.size();) {
    size_t len = std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    uint32_t cp = decode(text, i, len);
    i += len;
    if (cp < 0x20 || cp == 0x7F) continue;
    if (!TTF_GlyphIsProvided32(f, cp) && std::find(missing.begin(), missing.end(), cp) == missing.end())
      missing.push_back(cp);
  }
  return missing;
}

TextLayout Fonts::layout(const std::string& text, int pixelSize, int maxWidth) {
  TextLayout out;
  TTF_Font* f = at(pixelSize);
  if (!f) return out;
  out.lineHeight = TTF_FontLineSkip(f);
  auto push = [&](const std::string& line) {
    out.lines.push_back(line);
    out.widths.push_back(measure(line, pixelSize));
  };
  size_t start = 0;
  // Runs once even for empty text, which gives one empty line; "a\n" gives two lines, the second
  // empty.
  for (;;) {
    size_t nl = text.find('\n', start);
    std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
    if (maxWidth <= 0) {
      push(paragraph);
    } else {
      std::string line;
      for (std::string& unit : breakUnits(paragraph)) {
        std::string candidate = line + unit;
        // Spaces at the end don't count towards the width. An empty line takes its unit whatever
        // the width, and the loop below cuts it if needed.
        if (line.empty() || measure(trimEnd(candidate), pixelSize) <= maxWidth) {
          line = candidate;
        } else {
          push(trimEnd(line));
          line = trimStart(unit);
        }
        // A single word wider than the line is cut between its characters.
        while (measure(trimEnd(line), pixelSize) > maxWidth) {
          size_t cut = 0, i = 0;
          while (i < line.size()) {
            size_t len = sequenceLength(static_cast<unsigned char>(line[i]));
            // The first character is accepted even if it is too wide alone, so each cut takes
            // something off the line and the loop ends.
            if (cut > 0 && measure(line.substr(0, i + len), pixelSize) > maxWidth) break;
            i += len;
            cut = i;
          }
          // Nothing is left to cut off, as with a single character wider than the line; it stays
          // and overflows.
          if (cut >= line.size()) break;
          push(line.substr(0, cut));
          line = trimStart(line.substr(cut));
        }
      }
      push(trimEnd(line));
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  for (int w : out.widths) out.width = std::max(out.width, w);
  out.height = out.lineHeight * static_cast<int>(out.lines.size());
  return out;
}

}  // namespace tumble
