#pragma once
// `tumble play`: runs of the gameplay scene, headless with a tally per run (or in the window).
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

/// The gameplay scene on a level in the window (or drawn headless with --screenshot).
int playInWindow(const AppOptions& options, int levelID);
/// A few headless runs with their tallies, for a machine without a display.
int playHeadlessDemo(const AppOptions& options);
/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addPlayCommand(CLI::App& app, const AppOptions& options, int& exitCode);
