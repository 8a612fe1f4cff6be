#pragma once
// `tumble play`: runs of the gameplay scene, headless with a tally per run (or in the window).
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addPlayCommand(CLI::App& app, const AppOptions& options, int& exitCode);
