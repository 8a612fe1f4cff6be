#pragma once
// The commands and options of the manual page, made from the command line's own definitions, so
// `man tumble` lists exactly what `--help` does. The build writes packaging/tumble.6 from its
// template and this (`tumble --manual-options`, a hidden option).
#include <string>

#include <CLI/CLI.hpp>

/// The COMMANDS and OPTIONS sections in roff (man(7)): every shown subcommand with its own
/// options, then the options every command shares.
std::string manualOptions(const CLI::App& app);
/// Adds the hidden `--manual-options`, which prints them and exits.
void addManualOptionsFlag(CLI::App& app);
