/*
 * Keeps label and shadow on one stored text, and counts every replay request, even when no tween
 * is assigned.
 */
#include "game/ui/CountLabel.h"

#include "engine/ui/Label.h"
#include "engine/ui/UITween.h"

namespace tumble {

void CountLabel::setText(std::string text) {
  text_ = std::move(text);
  if (label) label->setText(text_);
  if (shadow) shadow->setText(text_);
}

void CountLabel::replayTween() {
  ++replays_;
  if (tween) {
    tween->resetToBeginning();
    tween->playForward();
  }
}

}  // namespace tumble
