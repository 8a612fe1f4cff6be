#pragma once
// One start of the game under the monkey, in a process of its own (so a crash is seen from
// outside): the game from its start-up scene, headless, exactly as `tumble --screenshot FILE
// --input SCRIPT` plays it, with the monkey's moves fed to the input where a script's would go and
// its checks run after every frame. What it played and found goes to a folder:
//   input.script   the moves as an input script, ending in "<frames> end"
//   faults.jsonl   one JSON object a fault: frame, check, key, what, screen
//   screens.txt    each screen the first time it shows
//   reached        the last frame played (written as it goes, for a start that dies)
//   last.png       the last frame
//   runs/          each finished run's record and its replay's output
// Given `--input`, it plays that script instead of moving by itself.
#include <cstdint>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

struct MonkeyStartOptions {
  std::string folder;
  uint64_t movesSeed = 1;
  std::vector<std::string> checks;  ///< the checks to run, by name
};

/// The checks a start can run, by name, in the order they run.
const std::vector<std::string>& monkeyCheckNames();

/// Adds the hidden subcommand the monkey starts each start of the game with.
void addMonkeyStartCommand(CLI::App& app, const AppOptions& options, int& exitCode);
