#pragma once
// `tumble replay FILE`: a recorded run played again, in the window or headless with its tally;
// and the check behind the headless one, for whoever must know that a run replays.
#include <string>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/RunReport.h"
#include "game/replay/RunReplayer.h"

/// How a recorded run played again headless.
struct ReplayCheck {
  enum class Outcome {
    Reproduced,      // the recorded run again, to its tally
    WentAnotherWay,  // it played, and not as recorded (`result` says where or with what total)
    Refused,         // it could not play here: another build, a level this content lacks, ...
  };
  Outcome outcome = Outcome::Refused;
  /// Why not, for a person; empty when reproduced.
  std::string reason;
  /// The replay's own end (when it played).
  tumble::ReplayResult result;
  /// The run's tally as `play --headless` prints it, the recorded coins in it (when reproduced).
  RunReport report;
  bool reproduced() const { return outcome == Outcome::Reproduced; }
};

/// Plays `record` headless in an engine of its own, as `tumble replay FILE --headless` does, and
/// tells whether it reproduces its run's tally. The engine's preference store stays in memory
/// (the record's sound and slow-motion settings in it), so no saved progress changes; the
/// simulation's random generator is left where the replay left it. Refused while another engine
/// exists in the process: call it once the game it checks is gone, or in a process of its own.
ReplayCheck checkReplay(const AppOptions& options, const tumble::ReplayRecord& record);

/// Adds the subcommand; when it runs, `exitCode` receives its result.
void addReplayCommand(CLI::App& app, const AppOptions& options, int& exitCode);
