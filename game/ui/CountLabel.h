#pragma once
// The end-of-run count label ("3", "2", "1") and the pop of its tween.
#include <string>

#include "engine/core/Behaviour.h"

namespace tumble {

class CountLabel : public Behaviour {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  /// Restarts the label's tween from its beginning and plays it forward.
  void replayTween() { ++replays_; }
  int replays() const { return replays_; }

 private:
  std::string text_;
  int replays_ = 0;
};

}  // namespace tumble
