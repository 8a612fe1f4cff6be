#include "app/WindowCommand.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/CheckContentCommand.h"
#include "app/FrameStats.h"
#include "app/InterpolatedPoses.h"
#include "app/WindowIcon.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoStart.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameRun.h"
#include "game/data/PlayerPersistentData.h"
#include "game/replay/ReplayService.h"
#include "game/ui/ModalGate.h"
#include "game/ui/PlayerNotice.h"
#include "engine/core/Scenes.h"
#include "game/scenes/GalleryScene.h"
#include "game/scenes/MenuScene.h"

bool displayAvailable() {
  if (!tumble::startVideo()) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  bool ok = name != "dummy" && name != "offscreen" && SDL_GetNumVideoDisplays() > 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

bool parseWindowSize(const std::string& text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  try {
    size_t used = 0;
    int w = std::stoi(text.substr(0, x), &used);
    // `stoi` stops quietly at the first character it can't use, so the count must match the whole
    // part: in 12a0x720 it reads 2 of 4 characters, and the text is refused.
    if (used != x) return false;
    int h = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) return false;
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    // Written only once both numbers have passed, so a refused text leaves the caller's size as it
    // was.
    width = w;
    height = h;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

/// Decides how many fixed frames the window runs now: as many as the real time since the last
/// call, times the pacing's rate, holds (a frame a little early, so a display's refresh that comes
/// a hair before 1/60 s does not skip one). A machine that draws slower than that plays the owed
/// frames undrawn but for the last, as the engine's own clock does with long frames; a backlog
/// beyond a third of a second is dropped (the game slows down rather than jumping).
class FramePacer {
 public:
  /// `now`: the real clock in seconds.
  int framesDue(double now, const tumble::FramePacing& pacing) {
    double real = last_ < 0 ? kFrame : now - last_;
    last_ = now;
    if (pacing.skipAhead) {
      owed_ = 0;
      return 1;
    }
    owed_ = std::min(owed_ + real * pacing.rate, kFrame * kMaxBacklog);
    int due = 0;
    while (owed_ >= kFrame * kEarly) {
      owed_ -= kFrame;
      ++due;
    }
    return due;
  }

 private:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr double kEarly = 0.9;
  static constexpr double kMaxBacklog = 20;
  double owed_ = 0;
  double last_ = -1;
};

// The window opens as the player left it: its size, or full screen.
void openAsLastClosed(tumble::Renderer& renderer) {
  using tumble::PlayerPersistentData;
  if (PlayerPersistentData::fullscreen()) {
    renderer.setFullscreen(true);
  } else if (auto size = PlayerPersistentData::windowSize()) {
    renderer.setWindowSize(size->first, size->second);
  }
}

// A pad plays as the keys do: A is Space (it launches, and presses the focused button), B and Back
// are Escape (back, close), Start is Escape too, which pauses and resumes a run. The D-pad and the
// sticks are the arrow keys, which move the focus.
void bindGamepad(tumble::Input& input) {
  tumble::Gamepads& pads = input.gamepads();
  pads.mapButton(SDL_CONTROLLER_BUTTON_A, SDLK_SPACE);
  for (int back : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START})
    pads.mapButton(back, SDLK_ESCAPE);
  pads.connected.add([](const std::string& name) { tumble::toast(name); });
}

/// Headless, only the frame saved as the picture and the few that settle it are drawn: the frames
/// before play whole but go undrawn, as the window's caught-up frames do (drawing changes nothing
/// of the game), which spares the software renderer nearly all of a long session's time. Runs just
/// before the renderer draws.
/// A replay under way paces its own frames (what it skips, what it shows): each of them is drawn as
/// the window would draw it, so a picture taken in a replay is the one it always was.
class SavedFrameOnly : public tumble::EngineService {
 public:
  SavedFrameOnly(uint64_t savedFrame, int rendererOrder) : savedFrame_(savedFrame), order_(rendererOrder - 1) {}

  void draw() override {
    tumble::Engine& engine = tumble::Engine::current();
    auto* replays = engine.findService<tumble::ReplayService>();
    bool replaying = replays && replays->replayer().armed() && !replays->replayer().finished();
    tumble::FramePacing& pacing = engine.pacing();
    held_ = !replaying && !pacing.skipAhead && engine.time().frameCount + kSettlingFrames <= savedFrame_;
    if (held_) pacing.skipAhead = true;
  }
  void endFrame() override {
    if (held_) tumble::Engine::current().pacing().skipAhead = false;
    held_ = false;
  }
  int order() const override { return order_; }

 private:
  // Drawn before the saved one: a label fits its text as it draws, and what holds it (a card, a
  // grid) takes the fitted size the frame after, so a few frames settle the picture.
  static constexpr uint64_t kSettlingFrames = 4;
  uint64_t savedFrame_;
  int order_;
  bool held_ = false;
};

void rememberWindow(const tumble::Renderer& renderer) {
  using tumble::PlayerPersistentData;
  PlayerPersistentData::fullscreen(renderer.fullscreen());
  int w = 0, h = 0;
  // When the renderer has no windowed size to give, the one stored earlier is kept.
  if (renderer.windowedSize(w, h)) PlayerPersistentData::windowSize(w, h);
}

}  // namespace

tumble::Renderer* openGameRenderer(tumble::Engine& engine, const AppOptions& o, bool headless) {
  engine.resources().setContentRoot(resolveContentDir(o));
  auto& renderer = engine.service<tumble::Renderer>();
  tumble::RendererConfig rc;
  rc.width = o.width;
  rc.height = o.height;
  rc.headless = headless;
  rc.fullscreen = o.fullscreen;
  rc.vsync = o.vsync;
  if (!renderer.open(rc)) {
    std::cerr << "Cannot draw: the log says why (" << tumble::log::filePath() << ").\n";
    return nullptr;
  }
  installInterpolatedPoses(renderer);
  return &renderer;
}

int runSceneWindow(const AppOptions& o, const std::string& scene, const std::function<bool(tumble::Engine&)>& setUp,
                   const std::function<std::any()>& request) {
  bool headless = !o.screenshot.empty();
  if (!headless && !displayAvailable()) {
    std::cerr << "There is no display: use --screenshot FILE to draw without one.\n";
    return EXIT_FAILURE;
  }
  std::optional<tumble::InputScript> script;
  if (!o.inputScript.empty()) {
    std::string error;
    script = tumble::InputScript::load(o.inputScript, error);
    if (!script) {
      std::cerr << error << "\n";
      return EXIT_FAILURE;
    }
  }
  // The window too plays whole frames of 1/60 s, as many as the real clock asks for: a run then
  // plays as it does headless, so its replay (the same commands at the same frames) is the same.
  tumble::Engine engine;
  tumble::Renderer* opened = openGameRenderer(engine, o, headless);
  if (!opened) return EXIT_FAILURE;
  tumble::Renderer& renderer = *opened;
  auto& input = engine.service<tumble::Input>();
  bindGamepad(input);
  // Headless, controllers are heard only when the script plays its own pad.
  if (!headless) input.gamepads().start();
  if (std::string why; script && !input.setScript(*script, &why)) {
    std::cerr << why << "\n";
    return EXIT_FAILURE;
  }
  if (!setUp(engine)) return EXIT_FAILURE;
  // While a modal panel is open the focus stays among its own buttons.
  engine.service<tumble::UISystem>().focusScope = [&engine]() -> tumble::SceneObject* {
    auto* gate = engine.findService<tumble::ModalGate>();
    std::vector<tumble::SceneObject*> open = gate ? gate->openModals() : std::vector<tumble::SceneObject*>{};
    return open.empty() ? nullptr : open.back();
  };
  engine.scenes().load(scene, request ? request() : std::any{});

  if (headless) {
    int frames = o.framesSet || !script ? o.frames : static_cast<int>(std::max<uint64_t>(script->lastFrame(), 1));
    engine.installService(
        std::make_unique<SavedFrameOnly>(engine.time().frameCount + static_cast<uint64_t>(frames), renderer.order()));
    engine.runFrames(frames);
    if (std::string why; !renderer.saveScreenshot(o.screenshot, &why)) {
      std::cerr << "Cannot save " << o.screenshot << ": " << why << "\n";
      return EXIT_FAILURE;
    }
    std::cout << "Saved " << o.screenshot << " (" << renderer.width() << "x" << renderer.height() << ", frame "
              << frames << ").\n";
    if (o.stats)
      std::cout << FrameStats::lastFrameLines(renderer);
    return EXIT_SUCCESS;
  }
  if (!o.sizeSet) openAsLastClosed(renderer);
  if (auto icon = windowIcon(resolveContentDir(o))) renderer.setIcon(*icon);
  FrameStats stats(engine, [&engine]() -> std::string {
    if (const tumble::GameRun* run = tumble::GameRun::current()) {
      if (run->simulating()) return FrameStats::kRun;
      if (run->State() == tumble::GAMESTATE::POSTGAME) return "the end screen";
    }
    return engine.scenes().active().name() == tumble::kMenuScene ? "the menu" : "";
  });
  FramePacer pacer;
  auto frameStart = std::chrono::steady_clock::now();
  double processorStart = FrameStats::processorMs();
  while (!engine.quitRequested()) {
    auto now = std::chrono::steady_clock::now();
    int due = pacer.framesDue(std::chrono::duration<double>(now.time_since_epoch()).count(), engine.pacing());
    if (due == 0) {
      // Without vsync a frame may take no time at all; don't spin the processor.
      SDL_Delay(1);
      continue;
    }
    // The frames caught up go undrawn, as skipped ahead; a frame that asks to skip ahead itself
    // (a replay) keeps that for the frames after it.
    for (int i = 0; i < due; ++i) {
      bool catchUp = i < due - 1;
      bool skipping = engine.pacing().skipAhead;
      if (catchUp) engine.pacing().skipAhead = true;
      engine.frame();
      if (catchUp && !engine.pacing().skipAhead) skipping = false;
      if (catchUp) engine.pacing().skipAhead = skipping;
      // A key is pressed in one frame only, caught up or not.
      if (input.keyPressed("F11")) renderer.toggleFullscreen();
      if (input.keyPressed("F3")) stats.toggleOverlay();
    }
    now = std::chrono::steady_clock::now();
    double processorNow = FrameStats::processorMs();
    if (!engine.pacing().skipAhead)
      stats.frame(std::chrono::duration<double, std::milli>(now - frameStart).count(), processorNow - processorStart);
    frameStart = now;
    processorStart = processorNow;
  }
  rememberWindow(renderer);
  if (o.stats) std::cout << stats.summary();
  return EXIT_SUCCESS;
}

void addGalleryCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  CLI::App* cmd = app.add_subcommand("gallery", "Show every widget, the shapes, particles and texts");
  cmd->callback([&options, &exitCode] { 
    exitCode = runSceneWindow(options, "gallery", [](tumble::Engine& e) {
      tumble::registerGalleryScene(e);
      return true;
    });
  });
}
