#pragma once
// `tumble explore`: plays a grid of headless runs (vehicles × launch powers × seeds), all the
// machine's cores at once, each run what a `tumble play --headless` of its own gives, on fresh saved
// progress, many runs to a worker process,
// and draws how the score goes with the power (median and range over the seeds), one line per
// vehicle, as a PNG plot; `--csv` writes the figures.
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addExploreCommand(CLI::App& app, const AppOptions& options, int& exitCode);
