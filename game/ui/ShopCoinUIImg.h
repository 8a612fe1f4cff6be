#pragma once
// Marks the coin picture beside a coin counter; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace tumble {

class ShopCoinUIImg : public Component {};

}  // namespace tumble
