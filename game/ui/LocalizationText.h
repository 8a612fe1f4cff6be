#pragma once
// On an engine text element: shows the text table's text of `key` in the current language, "@@"
// as a line break, and follows a change of language on the next frame. A key the table lacks
// leaves the text as it was, with a log line each frame.
#include <string>

#include "engine/core/Behaviour.h"

namespace tumble {

class LocalizationText : public Behaviour {
 public:
  std::string key;

 protected:
  void start() override;
  void update() override;

 private:
  void apply();
};

}  // namespace tumble
