#pragma once
// `tumble check-content`: checks every content file; prints the count of each kind and exits 0, or
// prints every problem to stderr as "file: path: problem" and exits 1.
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

/// The content folder: `--content` when given, else content/ beside the executable when it
/// exists, else the source tree's.
std::filesystem::path resolveContentDir(const AppOptions& options);

/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addCheckContentCommand(CLI::App& app, const AppOptions& options, int& exitCode);
