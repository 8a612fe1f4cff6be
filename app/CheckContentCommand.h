#pragma once
// `tumble check-content`: checks every content file; prints the count of each kind and exits 0, or
// prints every problem to stderr as "file: path: problem" and exits 1.
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/DataFolders.h"

/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addCheckContentCommand(CLI::App& app, const AppOptions& options, int& exitCode);
