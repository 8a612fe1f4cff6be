#pragma once
// The engine's own text element is a label: the same text, size, colour, alignment and wrapping.
#include "engine/ui/Label.h"

namespace tumble {
using UIText = Label;
}  // namespace tumble
