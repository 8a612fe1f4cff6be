#pragma once
// `tumble play`: runs of the gameplay scene, headless with a tally per run (or in the window).
#include <string>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/RunReport.h"

/// The level a session plays: a catalogue level by id, or, when `file` is given, a level file of
/// the player's own.
struct LevelChoice {
  int id = 0;
  std::string file;
};

/// The gameplay scene on a level in the window (or drawn headless with --screenshot), the first
/// run with the doll, vehicle and kit given (-1: none).
int playInWindow(const AppOptions& options, const LevelChoice& level, int doll = 0, int vehicle = -1, int kit = -1);
/// The game from its menu in the window (or drawn headless with --screenshot).
int openMenuInWindow(const AppOptions& options);
/// A few headless runs with their tallies, for a machine without a display.
int playHeadlessDemo(const AppOptions& options);
/// `tumble play --headless --json` in this process: `runs` runs of `level` with `choice`, in an
/// engine of their own on the saved progress of `options`, each tally a line of standard output.
/// The exit code.
int playHeadlessRuns(const AppOptions& options, const LevelChoice& level, const RunChoice& choice, int runs);
/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addPlayCommand(CLI::App& app, const AppOptions& options, int& exitCode);
