#pragma once
// Forces one font on every text of the loaded scenes, every frame for as long as it lives, and
// stores "zh" as the language when it starts. The widget labels and the engine's own text
// elements are the same component here, so one sweep serves both.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;

class FontZh : public Behaviour {
 public:
  /// The font file forced on every text.
  std::string Alibb;
  /// The texts found by the last sweep.
  std::vector<Ref<Label>> labels;

 protected:
  void start() override;

 private:
  Routine sweep();
};

}  // namespace tumble
