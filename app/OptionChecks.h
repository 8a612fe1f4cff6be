#pragma once
// Checks of what options are given, where the option parser's own fall short: it reads an empty
// text as 0 and "-1" as the largest unsigned number, and its range check prints its bounds in full
// (a positive number became a range of 309 digits). Each says what it wants and what it got.
#include <CLI/CLI.hpp>
#include <cstdint>

/// A whole number from `min` to `max`: "must be a whole number from 1 to 10, not ''".
CLI::Validator wholeNumber(int64_t min, int64_t max);
/// A seed of the random numbers: a whole number from 0 to the largest 64-bit one.
CLI::Validator seedNumber();
/// A number of seconds from 0 to `max`: not NaN, not negative.
CLI::Validator secondsUpTo(double max);
/// A real day written YYYY-MM-DD.
CLI::Validator localDate();
