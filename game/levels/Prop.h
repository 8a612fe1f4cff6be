#pragma once
// A hazard prop of the catalogue, placed on a level's prop placer before the run.
#include "game/core/InstantiateObject.h"

namespace tumble {

class Prop : public InstantiateObject {};

}  // namespace tumble
