#pragma once
// `tumble monkey --seed N --frames F [--channel C] [--size WxH]`: plays the whole game headless
// from its start-up scene with random moves over several starts of the game (see MonkeyPlan and
// MonkeyStart), checks every frame, prints one line per fault with an input script that plays it
// again, and ends with "monkey: F frames, S screens, K faults". Exits 1 on any fault.
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

/// Adds `monkey` and the hidden command each of its starts runs in.
void addMonkeyCommand(CLI::App& app, const AppOptions& options, int& exitCode);
