#include "app/ReplayVideo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "app/CheckContentCommand.h"
#include "app/InterpolatedPoses.h"
#include "app/ProgressBar.h"
#include "app/ReplayCommand.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/video/EncoderThread.h"
#include "game/data/PlayerPersistentData.h"
#include "game/replay/ReplayPresenter.h"
#include "game/replay/ReplayService.h"
#include "game/scenes/GameplayScene.h"

namespace {

using namespace tumble;

constexpr int kClipFailed = 1;
constexpr int kClipRefused = 2;
constexpr double kClipFrame = 1.0 / 60.0;
// Frames past the recorded end before a replay that never ends is given up.
constexpr int kClipSlackFrames = 60 * 10;
constexpr int kClipSampleRate = 48000;
// Comparing sums of frame times: far below a picture, far above rounding.
constexpr double kClipEpsilon = 1e-9;

std::atomic<bool> stopAsked{false};

extern "C" void askToStop(int) { stopAsked = true; }

// Ctrl-C or a kill while the clip is made ends the loop, so the partial file is removed.
class StopSignals {
 public:
  StopSignals() {
    stopAsked = false;
    oldInt_ = std::signal(SIGINT, askToStop);
    oldTerm_ = std::signal(SIGTERM, askToStop);
  }
  ~StopSignals() {
    std::signal(SIGINT, oldInt_);
    std::signal(SIGTERM, oldTerm_);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void (*oldInt_)(int);
  void (*oldTerm_)(int);
};

// The frame of the run's set-up is not shown: the run is set up within it.
int firstShownFrame(const ReplayRecord& r, const VideoOptions& v) {
  int leadIn = v.fromLaunch ? 0 : ReplayPresenter::kLeadIn;
  return std::max(r.setUpFrame + 1, r.launchFrame - leadIn);
}

}  // namespace

long clipFramesOf(const ReplayRecord& record, const VideoOptions& video) {
  double seconds = 0;
  for (int f = firstShownFrame(record, video); f < record.endFrame + kClipTailFrames; ++f)
    seconds += kClipFrame / (f <= record.endFrame ? ReplayPresenter::rateAt(f, record.moment.frame) : 1.0);
  return static_cast<long>(std::floor(seconds * video.fps + kClipEpsilon));
}

int replayToVideo(const AppOptions& options, const ReplayRecord& record, const std::string& file,
                  const VideoOptions& video, const std::function<bool(Engine&, std::string&)>& setUp) {
  const std::string& out = video.out;
  if (!clipFormatOf(out)) {
    std::cerr << "tumble replay: --video " << out << ": a clip is an .mp4 or a .webm file\n";
    return kClipFailed;
  }
  if (options.width % 2 || options.height % 2) {
    std::cerr << "tumble replay: --size " << options.width << "x" << options.height
              << ": a clip's width and height are even numbers of pixels\n";
    return kClipFailed;
  }
  // Refused as the replay itself is, before anything is drawn or written.
  if (ReplayCheck check = checkReplay(options, record); !check.reproduced()) {
    std::cerr << "tumble replay: " << file << " " << check.reason << "\n";
    return kClipRefused;
  }
  Engine engine;
  auto& audio = engine.installService(std::make_unique<AudioService>(AudioService::Loopback{kClipSampleRate, /*limiter=*/true}));
  auto& renderer = engine.service<Renderer>();
  engine.resources().setContentRoot(resolveContentDir(options));
  RendererConfig rc;
  rc.width = options.width;
  rc.height = options.height;
  rc.headless = true;
#if defined(__SANITIZE_ADDRESS__)
  // The GL driver keeps allocations to the end of the process that the leak check counts against
  // us; the sanitizer build draws its clips in software, the same pictures more slowly.
  rc.offscreenGl = false;
#else
  rc.offscreenGl = true;
#endif
  if (!renderer.open(rc)) {
    std::cerr << "tumble replay: cannot draw: the log says why (" << log::filePath() << ")\n";
    return kClipFailed;
  }
  installInterpolatedPoses(renderer);
  if (std::string why; !setUp(engine, why)) {
    std::cerr << "tumble replay: " << file << " " << why << "\n";
    return kClipRefused;
  }
  if (!video.lang.empty()) PlayerPersistentData::lang(video.lang);
  ReplayService& replays = ReplayService::current();
  replays.presenter().leadIn = video.fromLaunch ? 0 : ReplayPresenter::kLeadIn;
  auto result = std::make_shared<std::optional<ReplayResult>>();
  auto endFrame = std::make_shared<int>(-1);
  replays.setPlayerWatching(false);
  RunReplayer& replayer = replays.replayer();
  replays.OnReplayFinished.add([result, endFrame, &replayer](const ReplayResult& r) {
    *result = r;
    *endFrame = replayer.frameOfScene();
  });

  bool withSound = audio.renderRate() == kClipSampleRate;
  if (!withSound)
    std::cerr << "tumble replay: the sound cannot be mixed here (the log says why); the clip is silent\n";
  ClipSettings settings;
  settings.width = renderer.width();
  settings.height = renderer.height();
  settings.fps = video.fps;
  settings.sampleRate = withSound ? kClipSampleRate : 0;
  StopSignals signals;
  EncoderThread encoder;
  std::string why;
  if (!encoder.open(out, settings, why)) {
    std::cerr << "tumble replay: cannot write the clip to " << out << ": " << why << "\n";
    return kClipFailed;
  }
  logLine(fmt::format("clip: {}x{} at {} frames a second, drawn {}", settings.width, settings.height, settings.fps,
                      renderer.drawsWithGl() ? "through GL" : "in software"));

  engine.scenes().load(kGameplayScene);
  const long expected = clipFramesOf(record, video);
  ProgressBar progress("frames", 1.0 / video.fps);
  std::vector<uint8_t> picture(static_cast<size_t>(settings.width) * settings.height * 4);
  const int limit = std::max(record.endFrame, 0) + kClipSlackFrames;
  double shownSeconds = 0;  // clip time the frames drawn so far fill
  long pictures = 0;
  bool failed = false;
  for (int frame = 0; frame < limit + kClipTailFrames; ++frame) {
    if (stopAsked) break;
    engine.runFrames(1);
    if (*endFrame >= 0 && replayer.frameOfScene() >= *endFrame + kClipTailFrames) break;
    if (!*result && frame >= limit) break;
    const FramePacing& pacing = engine.pacing();
    if (pacing.skipAhead || replayer.frameOfScene() < 0) {
      // The sound of what is not shown plays out unheard, as it would in the window's time.
      if (withSound) audio.renderFor(kClipFrame);
      continue;
    }
    if (!renderer.readPixels(picture.data(), settings.width * 4, &why)) {
      failed = true;
      break;
    }
    shownSeconds += kClipFrame / pacing.rate;

    // Each picture of the clip shows the frame drawn at its time; a slow frame fills several.
    while (static_cast<double>(pictures + 1) / video.fps <= shownSeconds + kClipEpsilon) {
      if (!encoder.addFrame(picture.data(), settings.width * 4, why)) {
        failed = true;
        break;
      }
      if (withSound) {
        std::vector<float> sound = audio.renderFor(1.0 / video.fps);
        if (!encoder.addSound(sound.data(), sound.size() / 2, why)) {
          failed = true;
          break;
        }
      }
      ++pictures;
    }
    if (failed) break;
    progress.update(pictures, expected);
  }
  progress.finish();
  for (const std::string& line : takeLibraryMessages()) logLine(line);
  if (stopAsked) {
    std::cerr << "tumble replay: stopped; no clip was written\n";
    return kClipFailed;
  }
  if (failed) {
    std::cerr << "tumble replay: cannot write the clip to " << out << ": " << why << "\n";
    return kClipFailed;
  }
  // The checked replay played the same way here too, or the clip is no picture of the run.
  if (!*result || !(*result)->reproduced) {
    std::cerr << "tumble replay: " << file << " did not play as it was recorded while its clip was made; refused\n";
    return kClipRefused;
  }
  bool finished = encoder.finish(why);
  for (const std::string& line : takeLibraryMessages()) logLine(line);
  if (!finished) {
    std::cerr << "tumble replay: cannot write the clip to " << out << ": " << why << "\n";
    return kClipFailed;
  }
  std::cout << fmt::format("Saved the clip to {} ({}x{}, {} frames a second, {:.2f} s{}).\n", out, settings.width,
                           settings.height, settings.fps, static_cast<double>(pictures) / video.fps,
                           withSound ? ", with sound" : ", silent");
  return 0;
}
