#pragma once
// Text in a widget: the game's font (or the label's own `font` file) at `fontSize` design units, in the label's colour, aligned
// left, centred or right. With `Wrap` the width is kept and the text breaks to fit it (at spaces,
// or between Chinese characters); with `Free` the label takes the size of its text. Newlines
// always break. The height follows the lines. The text's texture is made once per distinct text
// and size and reused while it stays the same.
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/ui/Widget.h"

namespace tumble {

enum class LabelOverflow { Free, Wrap };

class Label : public Widget {
 public:
  int fontSize = 24;  ///< design units
  TextAlign alignment = TextAlign::Left;
  LabelOverflow overflow = LabelOverflow::Free;
  /// The font file the text is drawn in; empty: the renderer's font.
  std::string font;

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  /// The lines as laid out at the design size (empty when there is no font).
  const std::vector<std::string>& lines();
  /// Size of the laid-out text in design units.
  Vec2 printedSize();

  void drawWidget(UIDrawContext& ctx) override;

 protected:
  void refresh() override;

 private:
  const TextLayout& currentLayout();
  std::string text_;
  TextLayout layout_;
  std::string laidText_, laidFont_;
  int laidSize_ = -1, laidWidth_ = -1;
};

}  // namespace tumble
