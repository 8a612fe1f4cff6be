#pragma once
// The game's window icon, drawn from shapes: a doll's head and body tumbling over a sky tile.
#include "engine/render/Image.h"

tumble::Image windowIcon();
