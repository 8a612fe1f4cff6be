#pragma once
// `tumble edit [FILE]`: the level editor in the window (or drawn headless with --screenshot and
// driven by --input), on a new level or on FILE: a level of the data folder's levels/ is edited in
// place, any other (a built-in level) as a copy saved there.
#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

namespace tumble {
class Engine;
}

/// Registers the editor scene with the data folder's levels/ as where it saves.
void setUpEditor(tumble::Engine& engine, const AppOptions& options);
/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addEditCommand(CLI::App& app, const AppOptions& options, int& exitCode);
