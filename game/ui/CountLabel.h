#pragma once
// The end-of-run count label ("3", "2", "1") and the pop of its tween.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;
class UITween;

class CountLabel : public Behaviour {
 public:
  Ref<Label> label;
  /// A copy drawn beneath the label, kept on the same text.
  Ref<Label> shadow;
  Ref<UITween> tween;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  /// Restarts the label's tween from its beginning and plays it forward.
  void replayTween();
  int replays() const { return replays_; }

 private:
  std::string text_;
  int replays_ = 0;
};

}  // namespace tumble
