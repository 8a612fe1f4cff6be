#pragma once
// Text in a widget: the game's font (or the label's own `font` file) at `fontSize` design units, in the label's colour, aligned
// left, centred or right. With `Wrap` the width is kept and the text breaks to fit it (at spaces,
// or between Chinese characters); with `Free` the label takes the size of its text. Newlines
// always break. The height follows the lines. The text's texture is made once per distinct text
// and size and reused while it stays the same.
//
// A text keeps within its room: a free label within the button, chip or card it sits on (the
// nearest picture above it, less a small margin, from where the label is placed in it), a wrapping
// label within its own width. A text wider than its room, measured at the size it is drawn on this
// screen, is drawn in a smaller font, down to `minFontSize`, and if it is still too wide, each line
// too wide is cut and ends in "…". `text()` stays the whole text; `lines()` is what is drawn.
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
  /// Whether a free label keeps within the picture it sits on; off for a label placed beside or
  /// across its parent's picture on purpose.
  bool fitToPicture = true;
  /// A room of the label's own (design units) when above 0: the text keeps within it too.
  float maxWidth = 0;
  /// The smallest font size a text too wide is drawn in before it is cut; 0: 70% of `fontSize`.
  int minFontSize = 0;

  /// The floor of the font size: `minFontSize`, or 70% of `fontSize`.
  static constexpr float kFloorShare = 0.7f;
  /// The margin kept from the left and right edges of the picture a label sits on, design units
  /// (at most a twentieth of the picture's width).
  static constexpr float kPictureMargin = 8;

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  /// The lines as drawn: laid out at the shown font size, a line cut with "…" where even that
  /// size is too wide (empty when there is no font).
  const std::vector<std::string>& lines();
  /// Size of the laid-out text in design units, at the shown font size.
  Vec2 printedSize();

  /// The width the text keeps within, in design units; 0 when nothing bounds it.
  float room();
  /// The font size the text is drawn in: `fontSize`, or smaller where the text would not fit.
  int shownFontSize();
  /// Whether the text is drawn in a smaller font than `fontSize` to fit its room.
  bool isShrunk() { return shownFontSize() < fontSize; }
  /// Whether a line of the text is drawn cut, ending in "…".
  bool isCut();
  /// Whether the text as drawn on this screen is still wider than its room: true only where not
  /// even "…" fits. A label with no room is never wider.
  bool isWiderThanRoom();

  void drawWidget(UIDrawContext& ctx) override;

 protected:
  void refresh() override;

 private:
  struct Fitted {
    TextLayout layout;  // design units, at `fontSize`
    int fontSize = 0;
    bool cut = false;
    bool wider = false;
  };
  const Fitted& currentLayout();
  Fitted fit(float roomWidth, float pixelScale);
  float screenScale() const;
  float pictureRoom() const;

  std::string text_;
  Fitted fitted_;
  std::string laidText_, laidFont_;
  int laidSize_ = -1, laidFloor_ = -1, laidWidth_ = -1;
  float laidRoom_ = -1, laidScale_ = -1;
};

}  // namespace tumble
