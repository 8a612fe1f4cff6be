#pragma once
// `tumble prefs list|get|set|reset`: reads and edits the preference store in the data folder
// (`--data-dir`, default $XDG_DATA_HOME/tumble).
#include <filesystem>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"

/// `--data-dir` when given, else the store's default folder.
std::filesystem::path resolveDataDir(const AppOptions& options);

/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addPrefsCommand(CLI::App& app, const AppOptions& options, int& exitCode);
