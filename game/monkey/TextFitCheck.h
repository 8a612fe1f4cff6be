#pragma once
// "text-fit": no drawn text is wider than the widget it sits in (a caption than its button, a name
// than its card), nor runs off the screen.
#include <memory>
#include <optional>
#include <string>

#include "game/monkey/DrawnWidgets.h"
#include "game/monkey/LastingFaults.h"
#include "game/monkey/MonkeyCheck.h"

namespace tumble {

class Label;

/// What the check asks of a drawn label: whether its text is wider than the room it has.
class TextFit {
 public:
  struct Overflow {
    std::string room;  ///< what it runs past: "its button PlayButton", "the screen"
    float textWidth = 0, roomWidth = 0;  ///< in the room's design units
  };
  virtual ~TextFit() = default;
  virtual std::optional<Overflow> overflow(Label& label, const DrawnWidget& drawn) = 0;
};

/// Today's answer: the text measured with the label's font against the rectangle of the nearest
/// widget above it that draws a picture (a button, a card, a badge), or the screen when there is
/// none; a wrapping label's own width holds its longest line; no text runs past the
/// screen's edge.
class MeasuredTextFit : public TextFit {
 public:
  /// Design units of slack: anti-aliased edges.
  static constexpr float kSlack = 2;
  std::optional<Overflow> overflow(Label& label, const DrawnWidget& drawn) override;
};

class TextFitCheck : public MonkeyCheck {
 public:
  /// A panel sliding in crosses the screen's edge for a moment.
  static constexpr int kLastingFrames = 20;

  explicit TextFitCheck(std::unique_ptr<TextFit> fit) : fit_(std::move(fit)) {}
  const char* name() const override { return "text-fit"; }
  void inspect(std::vector<MonkeyFault>& faults) override;
  bool looksAtScreen() const override { return true; }

 private:
  std::unique_ptr<TextFit> fit_;
  LastingFaults lasting_{kLastingFrames};
};

/// Whether the label's text shows in this frame: drawn, not transparent, not cut away by its clip
/// region, at least partly on screen. `textBox` receives where, in screen pixels.
bool textShows(Label& label, const DrawnWidget& drawn, ScreenBox* textBox = nullptr);

}  // namespace tumble
