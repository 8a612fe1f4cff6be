#pragma once
// `tumble replay FILE`: a recorded run played again, in the window or headless with its tally.
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addReplayCommand(CLI::App& app, const AppOptions& options, int& exitCode);
