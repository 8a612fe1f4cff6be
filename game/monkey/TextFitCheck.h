#pragma once
// "text-fit": no drawn text is wider than the widget it sits in (a caption than its button, a name
// than its card), nor runs off the screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/monkey/DrawnWidgets.h"
#include "game/monkey/LastingFaults.h"
#include "game/monkey/MonkeyCheck.h"

namespace tumble {

class Label;

/// What the check asks of a drawn label: whether its text is wider than the room it has.
class TextFit {
 public:
  struct Overflow {
    /// How the text does not fit: "is 252 units wide, past its button LevelItem of 236".
    std::string how;
  };
  virtual ~TextFit() = default;
  /// Of the label drawn as `frame[index]` (the frame's widgets in drawing order).
  virtual std::optional<Overflow> overflow(const std::vector<DrawnWidget>& frame, size_t index) = 0;
};

/// Today's answer: the text measured with the label's font at the size it is drawn against the
/// rectangle of the nearest widget above it that draws a picture (a button, a card, a badge); no
/// text runs under a smaller picture or another text drawn over it on the same card (a stamp
/// over a title), nor past the screen's edge; a wrapping label cuts no word between its letters.
class MeasuredTextFit : public TextFit {
 public:
  /// Design units of slack: anti-aliased edges.
  static constexpr float kSlack = 2;
  std::optional<Overflow> overflow(const std::vector<DrawnWidget>& frame, size_t index) override;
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
