#pragma once
// A headless run's tally as the commands print it: one table row, or one JSON object a line.
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/RunResult.h"

/// What one run is played with: the doll, vehicle and kit chosen (-1: none) and the power.
struct RunChoice {
  int doll = 0, vehicle = -1, kit = -1;
  float power = 1.0f;
};

struct RunReport {
  int run = 0;
  tumble::ScoreFigures score;
  int coins = 0;
  bool newBest = false;
  double gameSeconds = 0;
  bool endedByLimit = false;
  float airTime = 0;
  int flips = 0, bonesBroken = 0, partsTorn = 0, vehicleBreaks = 0;
};

/// Run number `run`, ended `gameSeconds` after its launch with `result`.
RunReport reportOfRun(int run, double gameSeconds, const tumble::RunResult& result);
/// The run of the live gameplay scene, just ended, `gameSeconds` after its launch.
RunReport reportOfEndedRun(int run, double gameSeconds);

/// `seed` is null in the line when it is not known (a replay restores the generator's state, not
/// the seed the run was first played with).
std::string jsonLine(int level, const RunChoice& p, std::optional<uint64_t> seed, const RunReport& r);
void printTableHeader();
void printTableRow(const RunReport& r);
