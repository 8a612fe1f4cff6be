#pragma once
// Keeps a fixed text on its label, set again every frame: `textZhName`, or `textEnName` while the
// text table's language is not Chinese and an English text is given.
#include <string>

#include "engine/core/Behaviour.h"

namespace tumble {

class LabelChange : public Behaviour {
 public:
  std::string textZhName, textEnName;

 protected:
  void update() override;
};

}  // namespace tumble
