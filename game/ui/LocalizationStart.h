#pragma once
// Put in a scene after the host bridge and before the catalogue: its creation step is the text
// table's first use, so a store without "lang" takes the channel's language before the catalogue
// chooses its language pack by it.
#include "engine/core/Behaviour.h"

namespace tumble {

class LocalizationStart : public Behaviour {
 protected:
  void awake() override;
};

}  // namespace tumble
