#pragma once
// Puts a fixed text on its label each time its object is enabled.
#include <string>

#include "engine/core/Behaviour.h"

namespace tumble {

class HCChangeLabel : public Behaviour {
 public:
  std::string text;

 protected:
  void onEnable() override;
};

}  // namespace tumble
