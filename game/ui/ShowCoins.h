#pragma once
// A plain coin counter for screens drawn with the engine's own UI elements: every frame it shows
// the stored balance.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;

class ShowCoins : public Behaviour {
 public:
  /// The text shown; the text element on the same object when unset.
  Ref<Label> text;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tumble
