#pragma once
// `tumble replay FILE --video OUT`: the replay played headless through the game's own renderer,
// as the window shows it (the run from just before its launch, slowed around its moment with the
// camera close on the doll, then the end screen's tally), every frame encoded with the sound the
// run makes, mixed offline. A replay that does not reproduce is refused and leaves no file.
#include <functional>
#include <string>

#include "app/AppOptions.h"

namespace tumble {
class Engine;
struct ReplayRecord;
}  // namespace tumble

struct VideoOptions {
  std::string out;  ///< .mp4 or .webm
  int fps = 60;
  /// Start at the launch instead of the window's half second before it.
  bool fromLaunch = false;
  /// The interface language shown ("zh", "en"); empty: the store channel's.
  std::string lang;
};

/// Seconds of the end screen a clip shows after the run's end.
inline constexpr int kClipTailFrames = 150;

/// The number of pictures the clip of `record` has, worked out from the record: what the replay
/// shows of the run, at `fps`, with the slow stretch around the moment.
long clipFramesOf(const tumble::ReplayRecord& record, const VideoOptions& video);

/// Makes the clip once the replay is found to reproduce its run (as `tumble replay --headless`
/// checks it); `setUp` prepares the engine for the replay as `tumble replay` does (false with why:
/// the replay is refused). Returns the exit code: 0 written, 1 the clip could not be written (why
/// on stderr), 2 the replay refused (why on stderr, as `tumble replay` says it).
int replayToVideo(const AppOptions& options, const tumble::ReplayRecord& record, const std::string& file,
                  const VideoOptions& video, const std::function<bool(tumble::Engine&, std::string&)>& setUp);
