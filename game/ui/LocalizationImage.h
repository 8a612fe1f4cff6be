#pragma once
// On an engine image element: shows sprite `zh` while the text table's language is Chinese and
// sprite `en` while it is English, following a change of language on the next frame.
#include <string>

#include "engine/core/Behaviour.h"

namespace tumble {

class LocalizationImage : public Behaviour {
 public:
  /// The language last applied.
  std::string key;
  /// The sprites' names.
  std::string zh, en;

 protected:
  void start() override;
  void update() override;

 private:
  void apply();
};

}  // namespace tumble
