#pragma once
// What every command that plays the game sets up in its engine from the shared options: the host,
// the language and date overrides, the preference store and the content.
#include "app/AppOptions.h"

namespace tumble {
class Engine;
}

/// Returns false, with every problem on stderr, when the content can't be loaded.
bool setUpGame(tumble::Engine& engine, const AppOptions& options);
